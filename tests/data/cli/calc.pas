{ totals }
program Calc;
begin
end.
