' MENU.BAS -- a boxed menu of the QBLIB library
SUB Menu (choices$(), count%)
  CALL Box(5, 20, 6 + count%, 60)
  FOR i% = 1 TO count%
    Center 5 + i%, Pad$(choices$(i%), 30)
  NEXT i%
END SUB
