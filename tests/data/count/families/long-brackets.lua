-- expect executable=4 comment=5
--[==[
  a long comment with ]] inside
]==]
local s = [[
-- a string, not a comment
]]
print(s) -- trailing
-- end
