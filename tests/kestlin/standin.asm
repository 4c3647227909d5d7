; Stand-ins for the QuickBASIC tools BC, LIB and LINK, so that the batch file
; kestlin writes can run in a DOS shell without them: a DOS .COM program,
; assembled with nasm -f bin and one of -DTOOL_BC, -DTOOL_LIB, -DTOOL_LINK.
;
; Each appends to C:\TOOLS.LOG a line with its name and its command tail as
; DOS handed it over. BC copies the source file its tail names into the
; object file of the source's stem (NAME.OBJ in the current directory), so
; that an object shows which source it came from; a source it cannot open
; gives a "cannot open" line and ERRORLEVEL 5. LIB given "@file" reads the
; response file and, for each "+module" of its list, logs "OBJ module.OBJ",
; the bytes of that object (or "cannot open") and "END"; then it puts Enter
; in the keyboard buffer, so that the Pause after it in the batch goes on.

        org 100h

start:
        call OpenLog
        mov si, ToolName
        call LogText
        mov si, 81h
        mov cl, [80h]
        xor ch, ch
        call LogBytes
        call LogLineEnd
        call FirstWord
%ifdef TOOL_BC
        call Compile
%elifdef TOOL_LIB
        call Library
%endif
        mov al, 0
Finish:
        push ax
        mov bx, [LogHandle]
        mov ah, 3Eh
        int 21h
        pop ax
        mov ah, 4Ch
        int 21h

; Opens C:\TOOLS.LOG for writing (created when missing) at its end.
OpenLog:
        mov dx, LogName
        mov ax, 3D01h
        int 21h
        jnc .opened
        mov ah, 3Ch
        xor cx, cx
        int 21h
.opened:
        mov [LogHandle], ax
        mov bx, ax
        mov ax, 4202h
        xor cx, cx
        xor dx, dx
        int 21h
        ret

; Writes CX bytes at DS:SI to the log.
LogBytes:
        mov dx, si
        mov bx, [LogHandle]
        mov ah, 40h
        int 21h
        ret

; Writes the zero-ended text at SI to the log.
LogText:
        mov di, si
        xor cx, cx
.count:
        cmp byte [di], 0
        je .write
        inc di
        inc cx
        jmp .count
.write:
        jmp LogBytes

LogLineEnd:
        mov si, LineEnd
        mov cx, 2
        jmp LogBytes

; Copies the first word of the command tail (up to a blank, ";", "/" or the
; end) to TailWord, zero-ended.
FirstWord:
        mov si, 81h
        mov di, TailWord
.skip:
        lodsb
        cmp al, ' '
        je .skip
        cmp al, 9
        je .skip
.copy:
        cmp al, ' '
        je .done
        cmp al, 9
        je .done
        cmp al, ';'
        je .done
        cmp al, '/'
        je .done
        cmp al, 13
        je .done
        stosb
        lodsb
        jmp .copy
.done:
        mov byte [di], 0
        ret

; Logs "cannot open " and the zero-ended name at DX.
LogCannotOpen:
        push dx
        mov si, CannotOpen
        call LogText
        pop si
        call LogText
        jmp LogLineEnd

; Copies every byte of the open file BX to the open file in Target.
CopyFile:
        mov [Source], bx
.next:
        mov bx, [Source]
        mov dx, Buffer
        mov cx, BufferSize
        mov ah, 3Fh
        int 21h
        jc .done
        or ax, ax
        jz .done
        mov cx, ax
        mov dx, Buffer
        mov bx, [Target]
        mov ah, 40h
        int 21h
        jmp .next
.done:
        mov bx, [Source]
        mov ah, 3Eh
        int 21h
        ret

%ifdef TOOL_BC
Compile:
        mov dx, TailWord
        mov ax, 3D00h
        int 21h
        jnc .opened
        mov dx, TailWord
        call LogCannotOpen
        mov al, 5
        jmp Finish
.opened:
        push ax
        ; The object's name: the stem of the last part of the source's name.
        mov si, TailWord
        mov bx, si
.last:
        lodsb
        or al, al
        jz .stem
        cmp al, '\'
        je .part
        cmp al, ':'
        jne .last
.part:
        mov bx, si
        jmp .last
.stem:
        mov si, bx
        mov di, ObjectName
.name:
        lodsb
        or al, al
        jz .extension
        cmp al, '.'
        je .extension
        stosb
        jmp .name
.extension:
        mov si, ObjectExtension
        mov cx, 5
        rep movsb
        mov dx, ObjectName
        mov ah, 3Ch
        xor cx, cx
        int 21h
        pop bx
        jc .failed
        mov [Target], ax
        call CopyFile
        mov bx, [Target]
        mov ah, 3Eh
        int 21h
        ret
.failed:
        mov dx, ObjectName
        call LogCannotOpen
        mov al, 5
        jmp Finish
%endif

%ifdef TOOL_LIB
Library:
        cmp byte [TailWord], '@'
        jne .done
        mov dx, TailWord + 1
        mov ax, 3D00h
        int 21h
        jnc .opened
        mov dx, TailWord + 1
        jmp LogCannotOpen
.opened:
        mov bx, ax
        mov dx, Response
        mov cx, ResponseSize - 1
        mov ah, 3Fh
        int 21h
        jnc .read
        xor ax, ax
.read:
        mov di, Response
        add di, ax
        mov byte [di], 0
        mov ah, 3Eh
        int 21h
        mov ax, [LogHandle]
        mov [Target], ax
        ; The module list starts on the third line and ends at "," or ";".
        mov si, Response
        mov dl, 2
.lines:
        lodsb
        or al, al
        jz .stuff
        cmp al, 10
        jne .lines
        dec dl
        jnz .lines
.scan:
        lodsb
        or al, al
        jz .stuff
        cmp al, ','
        je .stuff
        cmp al, ';'
        je .stuff
        cmp al, '+'
        jne .scan
        call TakeModule
        jmp .scan
.stuff:
        mov ah, 05h
        mov cx, 1C0Dh
        int 16h
.done:
        ret

; Takes the module whose name starts at SI: logs its object between "OBJ"
; and "END" lines. SI is left on the character that ended the name.
TakeModule:
        mov di, ObjectName
.name:
        lodsb
        mov bx, NameEnds
.test:
        cmp al, [bx]
        je .end
        cmp byte [bx], 0
        je .store
        inc bx
        jmp .test
.store:
        stosb
        jmp .name
.end:
        dec si
        cmp di, ObjectName
        je .none
        push si
        mov si, ObjectExtension
        mov cx, 5
        rep movsb
        mov si, ObjectTag
        call LogText
        mov si, ObjectName
        call LogText
        call LogLineEnd
        mov dx, ObjectName
        mov ax, 3D00h
        int 21h
        jc .missing
        mov bx, ax
        call CopyFile
        jmp .logged
.missing:
        mov dx, ObjectName
        call LogCannotOpen
.logged:
        mov si, EndTag
        call LogText
        call LogLineEnd
        pop si
.none:
        ret
%endif

LogName         db 'C:\TOOLS.LOG', 0
%ifdef TOOL_BC
ToolName        db 'BC', 0
%elifdef TOOL_LIB
ToolName        db 'LIB', 0
%else
ToolName        db 'LINK', 0
%endif
LineEnd         db 13, 10
CannotOpen      db 'cannot open ', 0
ObjectExtension db '.OBJ', 0
ObjectTag       db 'OBJ ', 0
EndTag          db 'END', 0
NameEnds        db '+&,; /', 9, 13, 10, 0  ; what ends a module name (0 as well)

BufferSize      equ 512
ResponseSize    equ 8192

section .bss
LogHandle       resw 1
Source          resw 1
Target          resw 1
TailWord            resb 128
ObjectName      resb 140
Buffer          resb BufferSize
Response        resb ResponseSize
