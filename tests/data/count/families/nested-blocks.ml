(* expect executable=3 comment=3 *)
(* outer (* inner *)
   outer again *)
type 'a tree = Leaf | Node of 'a tree * 'a * 'a tree
let s = "(* not a comment *)"
let c = '"'
