' SCREEN.BAS -- screen helpers of the QBLIB library
DEFINT A-Z
DECLARE SUB Center (row%, text$)
DECLARE SUB Box (top%, left%, bottom%, right%)

DEF FNMin (a, b) = -(a < b) * a - (a >= b) * b
DEF FNClamp (x, lo, hi)
  IF x < lo THEN FNClamp = lo: EXIT DEF
  IF x > hi THEN FNClamp = hi: EXIT DEF
  FNClamp = x
END DEF

SUB Center (row%, text$)
  col% = FNClamp(41 - LEN(text$) \ 2, 1, 80)
  LOCATE row%, FNMin(col%, 80)
  PRINT text$;
END SUB

SUB Box (top%, left%, bottom%, right%)
  inner% = right% - left% - 1
  LOCATE top%, left%: PRINT CHR$(218); STRING$(inner%, 196); CHR$(191);
  FOR row% = top% + 1 TO bottom% - 1
    LOCATE row%, left%: PRINT CHR$(179); SPACE$(inner%); CHR$(179);
  NEXT row%
  LOCATE bottom%, left%: PRINT CHR$(192); STRING$(inner%, 196); CHR$(217);
END SUB
