// expect executable=7 comment=2
/// <summary>documentation</summary>
class C {
    string a = @"C:\dir\""/* still a string */";
    string b = """
        // raw string text
        """;
    char c = '\'';
}
