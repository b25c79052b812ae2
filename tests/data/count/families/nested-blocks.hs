-- expect executable=4 comment=5
{- A block
   {- nested -}
   still a comment -}
module Main where

main :: IO ()
main = putStrLn "-- not a comment" -- a comment
  where x' = 'x'
-- last
