-- expect executable=4 comment=2
with Ada.Text_IO; -- a context clause
procedure Main is
   C : constant Character := '-';
begin Ada.Text_IO.Put_Line ("--" & Integer'Image (1)); end Main;
-- end
