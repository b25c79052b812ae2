; expect executable=2 comment=5
;;; A file comment
#| a block
   #| nested |#
   comment |#
(defun f (x) "a ; string" x) ; trailing
(f 1)
