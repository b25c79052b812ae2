# expect executable=1 comment=3
# これはコメント
print("ソフト")  # ソ
# end
