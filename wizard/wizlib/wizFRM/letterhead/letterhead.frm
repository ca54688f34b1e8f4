%!
%%Title: letterhead.frm
%%Creator: ZORP Form Resource Wizard
%%EndComments

{  %%Begin Form

POINT SETUNIT
PORT

36 36 540 720 FRAME DRAWB
36 36 540 28 BAND DRAWB
/NHEB 12 SETFONT
48 54 MOVETO (Letterhead) SHL

}  %%End Form

FSHOW
%%EOF
