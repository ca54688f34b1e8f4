%!
% The sample job's form: a frame round the page with a grey heading band.
POINT SETUNIT ORITL PORT
/FRAME 1 /BLACK 0 null SETGEP
36 36 540 720 FRAME DRAWB
36 36 540 28 ~15 DRAWB
/Helvetica-Bold 12 SETFONT
48 54 MOVETO (Tidewake sample form) SHL
