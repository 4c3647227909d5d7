// The transcript of plain and headless runs, kept row by row. A row goes out
// when it settles: when it scrolls off the top, when the screen is cleared,
// when the program waits for an answer and at the end of the run. A row that
// is painted again and again (a counter, a progress table) is written once
// with what it holds then, never cell by cell; a row already written goes out
// again only if its text changed since, and text added at the end of the
// line being written (an answer after its question) continues that line.
// Where the presenter summarises bursts, more than BurstLimit rows scrolling
// off between two settlings keep the first screenful and what stands on the
// screen at the next, with one line between counting the rows that passed;
// the rows past the limit are never made into text.
#include <array>

#include "console.h"
#include "console_transcript.h"

namespace {

struct TranscriptRow {
    int Printed = 0;          // columns 1..Printed were printed since the row was blanked
    bool Ended = false;       // a line was ended on the row
    bool Changed = false;     // printed to or ended since it was last settled
    bool Written = false;     // the transcript holds the row's text
    std::string WrittenText;  // that text
};

struct TranscriptState {
    std::array<TranscriptRow, ScreenRows> Rows;
    bool LineOpen = false;          // the transcript's last line has no line end yet
    int OpenRow = 0;                // the row that line shows (0: it left the screen)
    bool Quiet = false;             // a line is being typed: its row settles when it is done
    int LastRow = 0;                // the row printed on last (0: none, or it scrolled off)
    int FirstRecord = 0;            // the index in Rows of row 1: rows 1-24 are a ring, as
                                    // the model's are, so a scroll moves no records
    int Burst = 0;                  // rows scrolled off since the last settling, where counted
    std::string Held;               // the text of the burst's rows after its first screenful,
                                    // while the burst is no longer than BurstLimit
    const Presenter* Of = nullptr;  // the presenter asked what follows
    bool Keeps = false;             // it keeps a transcript
    bool Summarises = false;        // it summarises bursts
};

constexpr int BurstLimit = 200;

// Held at namespace scope: a function's static would be checked for its
// first use on every call, and this is called for every line printed.
TranscriptState TheState;

// What the run's presenter does with the transcript, asked of it once: this
// is wanted for every row printed.
void LearnPresenter() {
    Presenter& presenter = CurrentPresenter();
    if (&presenter == TheState.Of) return;
    TheState.Of = &presenter;
    TheState.Keeps = presenter.KeepsTranscript();
    TheState.Summarises = presenter.SummarisesBursts();
}

bool Keeps() {
    LearnPresenter();
    return TheState.Keeps;
}

bool Kept() { return !TheState.Quiet && Keeps(); }

TranscriptRow& RowRecord(int row) {
    TranscriptState& state = TheState;
    int index = row > ScrollingRows ? row - 1 : (row - 1 + state.FirstRecord) % ScrollingRows;
    return state.Rows[static_cast<size_t>(index)];
}

// A record made blank, its text's buffer kept for the next text of its row:
// this is done for every row that scrolls off, so field by field.
void ResetRecord(TranscriptRow& record) {
    record.Printed = 0;
    record.Ended = false;
    record.Changed = false;
    record.Written = false;
    record.WrittenText.clear();
}

// Past the burst's first screenful text is held, and past its limit dropped.
void Write(std::string_view text) {
    TranscriptState& state = TheState;
    if (state.Burst <= ScrollingRows)
        CurrentPresenter().TranscriptText(text);
    else if (state.Burst <= BurstLimit)
        state.Held.append(text);
}

// A row's text, made in a buffer of the caller's (a glyph takes at most 3
// bytes). Its codes are first copied as they are, with no test per cell that
// would keep the compiler from copying many at once; only a row holding a
// code outside plain ASCII is made again glyph by glyph.
using RowBuffer = std::array<char, ScreenColumns * 3>;

std::string_view RowText(int row, int columns, RowBuffer& bytes) {
    const ScreenCell* cells = ConsoleRow(row);
    unsigned char outside = 0;
    for (int column = 0; column < columns; ++column) {
        unsigned char code = cells[column].Code;
        bytes[column] = static_cast<char>(code);
        outside |= static_cast<unsigned char>(code - 32) >= 95;
    }
    if (!outside) return std::string_view(bytes.data(), static_cast<size_t>(columns));
    size_t length = 0;
    for (int column = 0; column < columns; ++column) {
        unsigned char code = cells[column].Code;
        if (code >= 32 && code < 127) {
            bytes[length++] = static_cast<char>(code);
        } else {
            std::string_view glyph = GlyphOf(code);
            glyph.copy(bytes.data() + length, glyph.size());
            length += glyph.size();
        }
    }
    return std::string_view(bytes.data(), length);
}

// The cursor stands right after the row's text: the program goes on there.
bool ContinuesAtCursor(int row, const TranscriptRow& record) {
    return row == CursorRow() && CursorColumn() == record.Printed + 1 && !CursorWrapPending();
}

void EndOpenLine() {
    TranscriptState& state = TheState;
    if (!state.LineOpen) return;
    Write("\n");
    state.LineOpen = false;
}

// The row's text, unless the transcript holds it already; the line is left
// open on the cursor's row, where the program goes on printing or asks.
void SettleRow(int row) {
    TranscriptState& state = TheState;
    TranscriptRow& record = RowRecord(row);
    if (!record.Changed) return;
    record.Changed = false;
    RowBuffer bytes;
    std::string_view text = RowText(row, record.Printed, bytes);
    if (text.empty() && !record.Ended) return;  // blanked again: nothing to show
    bool open = state.LineOpen && state.OpenRow == row;
    bool ends = record.Ended || !ContinuesAtCursor(row, record);
    if (record.Written && text == record.WrittenText) {
        if (open && ends) EndOpenLine();
        return;
    }
    if (open && text.compare(0, record.WrittenText.size(), record.WrittenText) == 0) {
        Write(text.substr(record.WrittenText.size()));
    } else {
        EndOpenLine();
        Write(text);
    }
    record.Written = true;
    record.WrittenText.assign(text);
    state.LineOpen = true;
    state.OpenRow = row;
    if (ends) EndOpenLine();
}

// One more row of a burst leaves: the held text starts on a line of its
// own, and is given up when the burst outgrows its limit.
void CountBurstRow() {
    TranscriptState& state = TheState;
    if (state.Burst == ScrollingRows) EndOpenLine();
    ++state.Burst;
    if (state.Burst == BurstLimit + 1) {
        state.Held.clear();
        state.LineOpen = false;
    }
}

// At a settling the burst's held rows go out, or the line counting them.
void EndBurst() {
    TranscriptState& state = TheState;
    int burst = state.Burst;
    state.Burst = 0;
    if (burst > BurstLimit) {
        Write("[" + std::to_string(burst - ScrollingRows) + " rows scrolled past]\n");
    } else if (burst > ScrollingRows) {
        Write(state.Held);
        state.Held.clear();
    }
}

}  // namespace

void SetTranscriptQuiet(bool quiet) { TheState.Quiet = quiet; }

void NoteRowPrinted(int row, int lastColumn) {
    TheState.LastRow = row;
    if (!Kept()) return;
    TranscriptRow& record = RowRecord(row);
    if (lastColumn > record.Printed) record.Printed = lastColumn;
    record.Changed = true;
}

void NoteLineEnded(int row) {
    TheState.LastRow = row;
    if (!Kept()) return;
    TranscriptRow& record = RowRecord(row);
    record.Ended = true;
    record.Changed = true;
}

void NoteRowCleared(int row, int column) {
    if (!Kept()) return;
    TranscriptRow& record = RowRecord(row);
    if (record.Printed < column) return;
    record.Printed = column - 1;
    record.Changed = true;
}

void NoteRowsScrolling() {
    TranscriptState& state = TheState;
    if (state.LastRow >= 1 && state.LastRow <= 24) --state.LastRow;
    if (!Keeps()) return;
    if (state.Summarises) CountBurstRow();
    if (state.Burst <= BurstLimit) SettleRow(1);
    if (state.OpenRow == 1) state.OpenRow = 0;
    if (state.OpenRow > 1 && state.OpenRow <= 24) --state.OpenRow;
    ResetRecord(RowRecord(1));  // the new row 24
    state.FirstRecord = (state.FirstRecord + 1) % ScrollingRows;
}

void NoteScreenClearing() {
    TheState.LastRow = 0;
    if (!Keeps()) return;
    SettleTranscript();
    for (auto& record : TheState.Rows) ResetRecord(record);
    TheState.FirstRecord = 0;
    TheState.OpenRow = 0;
}

void ForgetTranscript() { TheState = TranscriptState{}; }

void SettleTranscript() {
    if (!Kept()) return;
    EndBurst();
    for (int row = 1; row <= ScreenRows; ++row) SettleRow(row);
}

std::string LastPrintedLine() {
    for (int row = TheState.LastRow; row >= 1; --row) {
        RowBuffer bytes;
        std::string_view text = RowText(row, ScreenColumns, bytes);
        size_t end = text.find_last_not_of(' ');
        if (end != std::string::npos) return std::string(text.substr(0, end + 1));
    }
    return "";
}
