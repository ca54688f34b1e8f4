{
% A small form for new jobs: a frame round the page and a heading band.
POINT SETUNIT
36 36 540 720 FRAME DRAWB
36 36 540 28 BAND DRAWB
/NHEB 12 SETFONT
48 54 MOVETO (Letterhead) SHL
} FSHOW
