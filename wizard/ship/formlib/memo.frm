% A plain form for new jobs: a frame round the page and a title line. It
% holds no FSHOW, so jobs draw it from the form cache (CACHE SETFORM).
POINT SETUNIT
36 36 540 720 FRAME DRAWB
/NHEB 10 SETFONT
48 740 MOVETO (Memo) SHL
