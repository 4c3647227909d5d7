// Free memory of the host, in bytes, for the figures a banner reports.
#pragma once

// Memory that new work can still be given (free memory and what the host can reclaim).
long long AvailableMemoryBytes();
// Memory not in use at all.
long long FreeMemoryBytes();
