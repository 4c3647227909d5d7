' STRINGS.BAS -- text helpers of the QBLIB library
DECLARE FUNCTION Trim$ (text$)
DECLARE FUNCTION Pad$ (text$, size%)

FUNCTION Trim$ (text$)
  Trim$ = LTRIM$(RTRIM$(text$))
END FUNCTION

FUNCTION Pad$ (text$, size%)
  t$ = Trim$(text$)
  IF LEN(t$) >= size% THEN Pad$ = LEFT$(t$, size%): EXIT FUNCTION
  Pad$ = t$ + SPACE$(size% - LEN(t$))
END FUNCTION

DEF FNUpper$ (c$) = UCASE$(c$)
