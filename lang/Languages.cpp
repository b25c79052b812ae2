/*
 * Holds the table of languages and answers lookups in it. Rows lists the languages, Table copies
 * them at compile time and gives each a code derived from its position, and the functions at the
 * end search Table by code, name or category slot. What they return by pointer or reference lives
 * as long as the program; where no row fits they give null or a default. The order of the rows is
 * therefore data: moving a row changes codes, and it also decides which language gets a word that
 * two rows claim.
 */
#include "lang/Languages.h"

#include <algorithm>
#include <array>

#include "lang/Syntaxes.h"

namespace {

// Assembly as its classifier judges it: "*" or ";" as the first non-blank.
constexpr TSyntax AsmSyntax{
    .LineComments = {{{.Marker = ";", .Place = TMarkPlace::LineStart},
                      {.Marker = "*", .Place = TMarkPlace::LineStart}}},
};

// BASIC: a line is judged by its first word alone.
constexpr TSyntax BasicSyntax{
    .LineComments = {{{.Marker = "'", .Place = TMarkPlace::LineStart},
                      {.Marker = "REM", .Place = TMarkPlace::LineStart, .NoCase = true}}},
};

// Names two forms of block comment and no line comment. A quote inside a string is written twice,
// so 'it''s' is one string and not two. The pascal row uses this syntax, while the object-pascal
// and inno-setup rows take a different one from Syntaxes.
constexpr TSyntax PascalSyntax{
    .BlockComments = {{{.Open = "{", .Close = "}"}, {.Open = "(*", .Close = "*)"}}},
    .Strings = {{{.Open = "'", .Close = "'", .Escape = TEscape::Doubled}}},
};

// A row of the generic classifier.
constexpr TLanguage Row(std::string_view name, std::string_view display,
                        std::string_view extensions, const TSyntax& syntax,
                        std::string_view fileNames = {}, std::string_view interpreters = {},
                        std::string_view aliases = {}) {
    // Only the address of the syntax is kept, so the argument must be an object that lives as long
    // as the table, as the constants of Syntaxes do; a temporary would not compile in a constexpr
    // table. Classifier, Category, TabKey and Viewer are not set and keep the defaults of
    // TLanguage, which is why a row that needs any of them is written out in full. The designators
    // have to follow the order in which TLanguage declares its members.
    return {.Name = name,
            .Display = display,
            .Extensions = extensions,
            .FileNames = fileNames,
            .Interpreters = interpreters,
            .Aliases = aliases,
            .Syntax = &syntax};
}

// The first four rows must stay first and in this order, since CodeOfRow numbers them apart from
// the rest. A row added at the end leaves all existing codes alone; one put in the middle shifts
// those after it. Words in a list are separated by blanks, and the case of an extension counts:
// "S" is preprocessed assembly and "s" is not. When two rows claim a word of the same kind the
// earlier one gets it, and an alias goes before an extension when a syntax is looked up by name:
// "ps" names PowerShell there, though PostScript has it as an extension.
constexpr TLanguage Rows[] = {
    {.Name = "asm",
     .Display = "Assembly",
     .Aliases = "assembly",
     .Syntax = &AsmSyntax,
     .Classifier = TClassifier::Asm,
     .Category = {.Slot = 1, .DefaultName = "ｱｾﾝﾌﾞﾘ言語", .DefaultExtensions = {"INC", "ASM"}},
     .TabKey = "TabAsm",
     .Viewer = {.Definitions = TDefinitionRule::Label,
                .Jumps = TJumpRule::Labels,
                .CommentStart = ";"}},
    {.Name = "basic",
     .Display = "BASIC",
     .Syntax = &BasicSyntax,
     .Classifier = TClassifier::Basic,
     .Category = {.Slot = 2, .DefaultName = "BASIC言語", .DefaultExtensions = {"BAS"}},
     .TabKey = "TabBas",
     .Viewer = {.Definitions = TDefinitionRule::Keyword, .Keyword1 = "Sub", .CommentStart = "'"}},
    {.Name = "cpp",
     .Display = "C/C++",
     .Aliases = "h",
     .Syntax = &Syntaxes::C,
     .Classifier = TClassifier::Cpp,
     .Category = {.Slot = 3,
                  .DefaultName = "C/C++言語",
                  .DefaultExtensions = {"H", "C", "CPP", "RC"}},
     .TabKey = "TabCpp",
     .Viewer = {.Definitions = TDefinitionRule::CFunction,
                .Jumps = TJumpRule::Blocks,
                .CommentStart = "//",
                .CommentAfterBlanks = true,
                .GutterDepth = true}},
    {.Name = "pascal",
     .Display = "Pascal",
     .Aliases = "pas",
     .Syntax = &PascalSyntax,
     .Classifier = TClassifier::Pascal,
     .Category = {.Slot = 4, .DefaultName = "PASCAL言語", .DefaultExtensions = {"PAS"}},
     .TabKey = "TabPas",
     .Viewer = {.Definitions = TDefinitionRule::Keyword,
                .Keyword1 = "function",
                .Keyword2 = "procedure",
                .CommentStart = "{ (*",
                .CommentAfterBlanks = true}},
    Row("c++", "C++", "cc cxx c++ cp hh hpp hxx h++ hp inl ipp tcc tpp txx ixx cppm ccm cxxm ii",
        Syntaxes::C, "", "", "cxx hpp"),
    Row("c", "C", "i", Syntaxes::C),
    Row("objective-c", "Objective-C", "m", Syntaxes::C, "", "", "objc"),
    Row("objective-c++", "Objective-C++", "mm", Syntaxes::C, "", "", "objcpp"),
    Row("cuda", "CUDA", "cu cuh", Syntaxes::C),
    Row("opencl", "OpenCL", "cl", Syntaxes::C),
    Row("metal", "Metal", "metal", Syntaxes::C),
    Row("hlsl", "HLSL", "hlsl hlsli fx fxh", Syntaxes::C),
    Row("glsl", "GLSL", "glsl vert frag geom tesc tese comp", Syntaxes::C),
    Row("wgsl", "WGSL", "wgsl", Syntaxes::Odin),
    Row("arduino", "Arduino", "ino pde", Syntaxes::C),
    Row("lex", "Lex", "l lex", Syntaxes::C, "", "", "flex"),
    Row("yacc", "Yacc", "y yy yacc", Syntaxes::C, "", "", "bison"),
    Row("antlr", "ANTLR", "g4", Syntaxes::C),
    Row("swig", "SWIG", "swg", Syntaxes::C),
    Row("protobuf", "Protocol Buffers", "proto", Syntaxes::C, "", "", "proto"),
    Row("thrift", "Thrift", "thrift", Syntaxes::C),
    Row("flatbuffers", "FlatBuffers", "fbs", Syntaxes::C),
    Row("idl", "IDL", "idl webidl odl", Syntaxes::C),
    Row("device-tree", "Device Tree", "dts dtsi dtso", Syntaxes::C, "", "", "dts"),
    Row("xs", "Perl XS", "xs", Syntaxes::C),
    Row("java", "Java", "java jav", Syntaxes::Java),
    Row("kotlin", "Kotlin", "kt kts", Syntaxes::Kotlin, "", "kotlin"),
    Row("scala", "Scala", "scala sc", Syntaxes::Kotlin, "", "scala"),
    Row("groovy", "Groovy", "groovy gvy gy gsh gradle", Syntaxes::Groovy, "Jenkinsfile", "groovy"),
    Row("clojure", "Clojure", "clj cljs cljc edn", Syntaxes::Lisp, "", "bb clojure"),
    Row("csharp", "C#", "cs csx cake", Syntaxes::CSharp, "", "", "cs c#"),
    Row("fsharp", "F#", "fs fsi fsx fsscript", Syntaxes::FSharp, "", "", "f#"),
    Row("visual-basic", "Visual Basic .NET", "vb", Syntaxes::VisualBasic, "", "", "vbnet"),
    Row("vba", "VBA", "vba frm ctl dsr", Syntaxes::VisualBasic),
    Row("vbscript", "VBScript", "vbs", Syntaxes::VisualBasic),
    Row("javascript", "JavaScript", "js mjs cjs jsx jsm es6 jscad", Syntaxes::JavaScript, "",
        "node nodejs deno bun qjs gjs", "js"),
    Row("typescript", "TypeScript", "ts mts cts tsx", Syntaxes::JavaScript, "", "ts-node tsx",
        "ts"),
    Row("coffeescript", "CoffeeScript", "coffee cson iced", Syntaxes::CoffeeScript, "Cakefile",
        "coffee", "coffee"),
    Row("livescript", "LiveScript", "ls", Syntaxes::CoffeeScript, "", "lsc"),
    Row("actionscript", "ActionScript", "as", Syntaxes::JavaScript),
    Row("haxe", "Haxe", "hx hxsl", Syntaxes::JavaScript),
    Row("qml", "QML", "qml qmltypes", Syntaxes::JavaScript),
    Row("json", "JSON", "json geojson topojson webmanifest jsonl ndjson har avsc gltf",
        Syntaxes::Json,
        ".arcconfig .auto-changelog .c8rc .htmlhintrc .imgbotconfig .nycrc .tern-config "
        ".tern-project .watchmanconfig composer.lock Pipfile.lock flake.lock mcmod.info"),
    Row("jsonc", "JSON with comments",
        "jsonc code-workspace code-snippets sublime-settings sublime-project sublime-keymap "
        "sublime-commands sublime-build",
        Syntaxes::JsonComments,
        ".babelrc .devcontainer.json .eslintrc.json .jscsrc .jshintrc .jslintrc .swcrc "
        "api-extractor.json devcontainer.json jsconfig.json language-configuration.json "
        "tsconfig.json tslint.json .eslintrc"),
    Row("json5", "JSON5", "json5", Syntaxes::JsonComments),
    Row("go", "Go", "go", Syntaxes::Go, "", "", "golang"),
    Row("go-module", "Go module", "", Syntaxes::SlashLineComments, "go.mod go.work go.sum"),
    Row("rust", "Rust", "rs", Syntaxes::Rust, "", "", "rs"),
    Row("swift", "Swift", "swift", Syntaxes::Swift, "", "swift"),
    Row("dart", "Dart", "dart", Syntaxes::Dart, "", "dart"),
    Row("d", "D", "d di", Syntaxes::D, "", "rdmd"),
    Row("zig", "Zig", "zig zon", Syntaxes::Zig),
    Row("odin", "Odin", "odin", Syntaxes::Odin),
    Row("nim", "Nim", "nim nims nimble", Syntaxes::Nim),
    Row("v-lang", "V", "vv vsh", Syntaxes::Go),
    Row("carbon", "Carbon", "carbon", Syntaxes::CComments),
    Row("solidity", "Solidity", "sol", Syntaxes::C),
    Row("vala", "Vala", "vala vapi", Syntaxes::Java),
    Row("chapel", "Chapel", "chpl", Syntaxes::C),
    Row("squirrel", "Squirrel", "nut", Syntaxes::C),
    Row("ballerina", "Ballerina", "bal", Syntaxes::CComments),
    Row("apex", "Apex", "trigger apex", Syntaxes::Java),
    Row("move", "Move", "move", Syntaxes::CComments),
    Row("cairo", "Cairo", "cairo", Syntaxes::SlashLineComments),
    Row("circom", "Circom", "circom", Syntaxes::C),
    Row("php", "PHP", "php phtml php3 php4 php5 php7 php8 phps phpt ctp", Syntaxes::Php, "", "php"),
    Row("hack", "Hack", "hack hhi", Syntaxes::Php, "", "hhvm"),
    Row("python", "Python", "py pyw pyi pyz pyt pyp rpy gyp gypi wsgi", Syntaxes::Python,
        "SConstruct SConscript wscript .pythonrc", "python python2 python3 pypy pypy3 jython",
        "py python3"),
    Row("cython", "Cython", "pyx pxd pxi", Syntaxes::Python),
    Row("mojo", "Mojo", "mojo", Syntaxes::Python),
    Row("starlark", "Starlark", "bzl star bazel", Syntaxes::Python,
        "BUILD BUILD.bazel WORKSPACE WORKSPACE.bazel WORKSPACE.bzlmod MODULE.bazel Tiltfile", "",
        "bazel"),
    Row("vyper", "Vyper", "vy", Syntaxes::Python),
    Row("gdscript", "GDScript", "gd", Syntaxes::PythonLike),
    Row("meson", "Meson", "", Syntaxes::Meson, "meson.build meson_options.txt meson.options"),
    Row("ruby", "Ruby", "rb rbw rbx rake gemspec podspec ru thor jbuilder rabl irbrc builder",
        Syntaxes::Ruby,
        "Gemfile Rakefile Guardfile Podfile Vagrantfile Brewfile Fastfile Dangerfile Capfile "
        "Berksfile Thorfile Appfile Deliverfile Puppetfile .pryrc .irbrc .simplecov",
        "ruby jruby rbx macruby"),
    Row("crystal", "Crystal", "cr", Syntaxes::Crystal, "", "crystal"),
    Row("perl", "Perl", "pl pm t pod psgi ph al ix perl plx", Syntaxes::Perl,
        "Makefile.PL Build.PL cpanfile .perltidyrc .perlcriticrc", "perl perl5"),
    Row("raku", "Raku", "raku rakumod rakutest rakudoc p6 pl6 pm6 nqp", Syntaxes::Raku, "",
        "raku perl6 rakudo"),
    Row("lua", "Lua", "lua rockspec luau", Syntaxes::Lua, ".luacheckrc .busted",
        "lua luajit texlua"),
    Row("moonscript", "MoonScript", "moon", Syntaxes::DashComments, "", "moon"),
    Row("fennel", "Fennel", "fnl", Syntaxes::SemicolonStrings, "", "fennel"),
    Row("tcl", "Tcl", "tcl tk itcl tm xdc sdc exp", Syntaxes::Tcl, "", "tclsh wish expect"),
    Row("r", "R", "r R rprofile rd rsx", Syntaxes::R, ".Rprofile", "Rscript"),
    Row("julia", "Julia", "jl", Syntaxes::Julia, "", "julia"),
    Row("matlab", "MATLAB", "", Syntaxes::Matlab, "", "octave", "octave"),
    Row("mathematica", "Wolfram Language", "wl wls nb wlt mt", Syntaxes::Mathematica, "",
        "wolframscript"),
    Row("sh", "Shell", "sh ash dash shlib", Syntaxes::Shell, ".profile", "sh dash ash busybox",
        "shell posix"),
    Row("bash", "Bash", "bash bats command tmux", Syntaxes::Shell,
        ".bashrc .bash_profile .bash_login .bash_logout .bash_aliases .bash_functions bash_profile "
        "bashrc PKGBUILD APKBUILD .envrc",
        "bash", "console shell-session"),
    Row("zsh", "Zsh", "zsh zsh-theme", Syntaxes::Shell,
        ".zshrc .zshenv .zprofile .zlogin .zlogout zshrc zshenv", "zsh"),
    Row("ksh", "Korn shell", "ksh mksh", Syntaxes::Shell, ".kshrc", "ksh mksh pdksh ksh93"),
    Row("fish", "fish", "fish", Syntaxes::Fish, "", "fish"),
    Row("csh", "C shell", "csh tcsh", Syntaxes::HashAtWordComments, ".cshrc .tcshrc .login .logout",
        "csh tcsh", "tcsh"),
    Row("powershell", "PowerShell", "ps1 psm1 psd1 ps1xml pssc", Syntaxes::PowerShell, "",
        "pwsh powershell", "pwsh ps"),
    Row("batch", "Windows batch", "bat cmd btm", Syntaxes::Batch, "", "", "bat cmd"),
    Row("ebuild", "Gentoo ebuild", "ebuild eclass", Syntaxes::Shell),
    Row("awk", "AWK", "awk gawk mawk nawk auk", Syntaxes::HashStrings, "", "awk gawk mawk nawk"),
    Row("sed", "sed", "sed", Syntaxes::HashComments, "", "sed gsed"),
    Row("makefile", "Makefile", "mk mak make mkfile", Syntaxes::Makefile,
        "Makefile makefile GNUmakefile BSDmakefile Kbuild Makefile.inc Makefile.boot",
        "make gmake bmake", "make mk"),
    Row("automake", "Automake", "am", Syntaxes::Makefile),
    Row("cmake", "CMake", "cmake", Syntaxes::CMake, "CMakeLists.txt"),
    Row("autoconf", "Autoconf", "ac", Syntaxes::M4, "configure.ac configure.in"),
    Row("m4", "M4", "m4", Syntaxes::M4, "", "m4"),
    Row("ninja", "Ninja", "ninja", Syntaxes::HashLineComments),
    Row("gn", "GN", "gn gni", Syntaxes::HashStrings, ".gn"),
    Row("jam", "Jam", "jam", Syntaxes::HashComments, "Jamfile Jamroot Jambase Jamrules"),
    Row("qmake", "QMake", "pro pri prf", Syntaxes::HashComments),
    Row("kconfig", "Kconfig", "", Syntaxes::HashStrings, "Kconfig Config.in"),
    Row("bitbake", "BitBake", "bb bbappend bbclass", Syntaxes::HashStrings),
    Row("rpm-spec", "RPM spec", "spec", Syntaxes::HashLineComments),
    Row("just", "Justfile", "just", Syntaxes::HashComments, "justfile Justfile .justfile", "just"),
    Row("dockerfile", "Dockerfile", "dockerfile containerfile", Syntaxes::Dockerfile,
        "Dockerfile Containerfile", "", "docker"),
    Row("nix", "Nix", "nix", Syntaxes::Nix, "", "nix-shell"),
    Row("terraform", "HCL", "tf tfvars hcl nomad tftpl", Syntaxes::Hcl, ".terraformrc terraform.rc",
        "", "hcl tf"),
    Row("yaml", "YAML", "yml yaml yaml-tmlanguage sublime-syntax", Syntaxes::Yaml,
        ".clang-format .clang-tidy .clangd .gemrc .yamllint .condarc CITATION.cff glide.lock "
        "pixi.lock pnpm-lock.yaml",
        "", "yml"),
    Row("toml", "TOML", "toml", Syntaxes::Toml,
        "Cargo.lock Pipfile poetry.lock uv.lock pdm.lock Gopkg.lock .black .ruff.toml"),
    Row("ini", "INI", "ini cfg prefs inf reg lektorproject url", Syntaxes::Ini,
        ".editorconfig .gitconfig .gitmodules .npmrc .pypirc .coveragerc .flake8 .pylintrc .hgrc "
        ".wgetrc pylintrc setup.cfg tox.ini pytest.ini mypy.ini .yarnrc"),
    Row("config", "Configuration", "conf config cnf rules htaccess types",
        Syntaxes::HashLineComments,
        ".htaccess .inputrc .screenrc .tmux.conf .curlrc crontab .nanorc .muttrc .mailcap "
        ".lesskey"),
    Row("properties", "Java properties", "properties", Syntaxes::Properties),
    Row("env", "Environment file", "env", Syntaxes::HashLineComments,
        ".env .env.local .env.example .env.development .env.production .env.test", "", "dotenv"),
    Row("desktop-entry", "Desktop entry", "desktop directory", Syntaxes::HashLineComments),
    Row("systemd", "systemd unit",
        "service socket timer target mount automount path slice scope network netdev link",
        Syntaxes::Ini),
    Row("ignore-list", "Ignore list", "gitignore dockerignore npmignore hgignore",
        Syntaxes::HashLineComments,
        ".gitignore .gitattributes .dockerignore .npmignore .hgignore .eslintignore "
        ".prettierignore .stylelintignore .gcloudignore .slugignore .vscodeignore .helmignore "
        ".mailmap .gitkeep CODEOWNERS .git-blame-ignore-revs",
        "", "gitignore"),
    Row("suppressions", "Suppressions", "supp", Syntaxes::HashLineComments),
    Row("requirements", "pip requirements", "", Syntaxes::HashComments,
        "requirements.txt requirements-dev.txt requirements-test.txt constraints.txt"),
    Row("gettext", "Gettext catalog", "po pot", Syntaxes::Gettext),
    Row("sql", "SQL", "sql ddl dml psql mysql pgsql tab udf viw cql", Syntaxes::Sql, "", "",
        "postgresql mysql"),
    Row("plsql", "PL/SQL", "pls pks pkb pck plb", Syntaxes::Sql),
    Row("ada", "Ada", "adb ads ada gpr", Syntaxes::Ada),
    Row("vhdl", "VHDL", "vhd vhdl vho vht", Syntaxes::Vhdl),
    Row("verilog", "Verilog", "v vh veo", Syntaxes::Verilog),
    Row("systemverilog", "SystemVerilog", "sv svh", Syntaxes::Verilog),
    Row("haskell", "Haskell", "hs hsc hs-boot hsig", Syntaxes::Haskell, "",
        "runhaskell runghc stack"),
    Row("elm", "Elm", "elm", Syntaxes::Haskell),
    Row("purescript", "PureScript", "purs", Syntaxes::Haskell),
    Row("idris", "Idris", "idr lidr", Syntaxes::Haskell),
    Row("agda", "Agda", "agda", Syntaxes::Haskell),
    Row("cabal", "Cabal", "cabal", Syntaxes::DashComments, "cabal.project cabal.config"),
    Row("dhall", "Dhall", "dhall", Syntaxes::Dhall),
    Row("lean", "Lean", "lean", Syntaxes::Lean),
    Row("ocaml", "OCaml", "ml mli mll mly eliom eliomi", Syntaxes::Ml, "",
        "ocaml ocamlrun ocamlscript", "ml"),
    Row("standard-ml", "Standard ML", "sml sig fun", Syntaxes::Ml, "", "sml"),
    Row("reason", "Reason", "re rei", Syntaxes::C),
    Row("rescript", "ReScript", "res resi", Syntaxes::C),
    Row("lisp", "Common Lisp", "lisp lsp cl-script asd ros", Syntaxes::Lisp, ".sbclrc",
        "sbcl clisp ecl ccl"),
    Row("emacs-lisp", "Emacs Lisp", "el", Syntaxes::Lisp, ".emacs .spacemacs .abbrev_defs _emacs",
        "emacs", "elisp"),
    Row("scheme", "Scheme", "scm ss sld sls sps", Syntaxes::Lisp, "", "guile csi gsi chibi-scheme"),
    Row("racket", "Racket", "rkt rktd rktl scrbl", Syntaxes::Lisp, "", "racket"),
    Row("hy", "Hy", "hy", Syntaxes::Lisp, "", "hy"),
    Row("janet", "Janet", "janet", Syntaxes::HashStrings, "", "janet"),
    Row("erlang", "Erlang", "erl hrl xrl yrl app.src escript", Syntaxes::Erlang,
        "rebar.config rebar.lock", "escript"),
    Row("elixir", "Elixir", "ex exs", Syntaxes::Elixir, "mix.lock", "elixir"),
    Row("gleam", "Gleam", "gleam", Syntaxes::SlashLineComments),
    Row("fortran", "Fortran", "f90 f95 f03 f08 f18 F90 F95 F03 F08", Syntaxes::Fortran),
    Row("fortran-fixed", "Fortran (fixed form)", "f for ftn f77 fpp F FOR FTN F77 FPP",
        Syntaxes::FortranFixed, "", "", "fortran77"),
    Row("cobol", "COBOL", "cob cbl cpy ccp cobol", Syntaxes::Cobol),
    Row("object-pascal", "Object Pascal", "dpr dpk lpr pp lpk dfm lfm", Syntaxes::ObjectPascal, "",
        "instantfpc", "delphi freepascal"),
    Row("gnu-asm", "GNU assembly", "s", Syntaxes::GnuAsm, "", "", "gas"),
    Row("gnu-asm-cpp", "GNU assembly, preprocessed", "S sx", Syntaxes::GnuAsmCpp),
    Row("nasm", "NASM", "nasm yasm", Syntaxes::Nasm),
    Row("linker-script", "Linker script", "ld lds ldi", Syntaxes::BlockOnly, "", "", "ld"),
    Row("llvm-ir", "LLVM IR", "ll", Syntaxes::SemicolonStrings),
    Row("mlir", "MLIR", "mlir", Syntaxes::SlashLineComments),
    Row("webassembly", "WebAssembly text", "wat wast", Syntaxes::WebAssembly, "", "", "wat"),
    Row("html", "HTML", "html htm xhtml shtml xht hta", Syntaxes::Html, "", "", "xhtml"),
    Row("vue", "Vue", "vue", Syntaxes::Vue),
    Row("svelte", "Svelte", "svelte", Syntaxes::Vue),
    Row("xml", "XML",
        "xml xsd xsl xslt xsl-fo rng rss atom plist wsdl xaml csproj vbproj fsproj vcxproj "
        "vcxproj.filters props targets nuspec resx manifest xib storyboard ui qrc iml pom xlf "
        "xliff dtd ent kml gpx musicxml wxs wxi wxl sch mxml tld xul fodt fods xproj zcml",
        Syntaxes::Xml, ".classpath .project .cproject", "", "xsd"),
    Row("svg", "SVG", "svg", Syntaxes::Xml),
    Row("css", "CSS", "css pcss postcss", Syntaxes::Css),
    Row("scss", "SCSS", "scss", Syntaxes::Scss),
    Row("sass", "Sass", "sass", Syntaxes::Scss),
    Row("less", "Less", "less", Syntaxes::Scss),
    Row("stylus", "Stylus", "styl stylus", Syntaxes::Scss),
    Row("markdown", "Markdown", "md markdown mdown mkd mkdn mdwn mkdown mdx livemd",
        Syntaxes::Markdown, "", "", "md"),
    Row("rmarkdown", "R Markdown", "rmd Rmd qmd", Syntaxes::Markdown, "", "", "quarto"),
    Row("jupyter", "Jupyter notebook", "ipynb", Syntaxes::Notebook, "", "", "notebook"),
    Row("restructuredtext", "reStructuredText", "rst rest", Syntaxes::Prose, "", "", "rst"),
    Row("asciidoc", "AsciiDoc", "adoc asciidoc", Syntaxes::Prose),
    Row("org", "Org", "org", Syntaxes::Prose),
    Row("text", "Plain text", "txt text", Syntaxes::Prose,
        "LICENSE LICENCE COPYING COPYRIGHT AUTHORS CONTRIBUTORS README NEWS CHANGES ChangeLog "
        "INSTALL TODO THANKS NOTICE HISTORY MAINTAINERS CREDITS PATENTS UNLICENSE changelog "
        "copyright",
        "", "plaintext txt"),
    Row("tex", "TeX", "tex sty cls ltx dtx ins bbx cbx lbx def clo fd", Syntaxes::Tex, "", "",
        "latex"),
    Row("bibtex", "BibTeX", "bib bst", Syntaxes::PercentComments),
    Row("texinfo", "Texinfo", "texi texinfo txi", Syntaxes::Texinfo),
    Row("troff", "roff", "man roff mdoc me ms 1 2 3 4 5 6 7 8 9 1m 3p tmac", Syntaxes::Troff, "",
        "", "man groff"),
    Row("scdoc", "scdoc", "scd", Syntaxes::Scdoc),
    Row("python-path", "Python path file", "pth", Syntaxes::HashLineComments),
    Row("package-metadata", "Package metadata", "egg-info dist-info", Syntaxes::NoComments,
        "PKG-INFO METADATA WHEEL INSTALLER REQUESTED RECORD not-zip-safe zip-safe py.typed"),
    Row("template", "Template", "tmpl template", Syntaxes::NoComments),
    Row("pem", "PEM certificate", "pem crt cer csr", Syntaxes::NoComments),
    Row("diff", "Diff", "diff patch rej", Syntaxes::NoComments),
    Row("csv", "CSV", "csv tsv psv tab-separated", Syntaxes::NoComments),
    Row("graphql", "GraphQL", "graphql gql graphqls", Syntaxes::GraphQl),
    Row("prisma", "Prisma", "prisma", Syntaxes::SlashLineComments),
    Row("jsonnet", "Jsonnet", "jsonnet libsonnet", Syntaxes::Jsonnet),
    Row("cue", "CUE", "cue", Syntaxes::SlashLineComments),
    Row("rego", "Rego", "rego", Syntaxes::HashStrings),
    Row("bicep", "Bicep", "bicep bicepparam", Syntaxes::Bicep),
    Row("sparql", "SPARQL", "rq sparql", Syntaxes::Sparql),
    Row("turtle", "Turtle", "ttl n3 nt nq trig", Syntaxes::Sparql),
    Row("cypher", "Cypher", "cypher cyp", Syntaxes::JsonComments),
    Row("graphviz", "Graphviz", "dot gv", Syntaxes::Graphviz, "", "", "dot"),
    Row("plantuml", "PlantUML", "puml plantuml pu iuml wsd", Syntaxes::PlantUml),
    Row("mermaid", "Mermaid", "mmd mermaid", Syntaxes::Mermaid),
    Row("gnuplot", "gnuplot", "gp gnuplot plt gnu", Syntaxes::HashStrings, "", "gnuplot"),
    Row("postscript", "PostScript", "ps eps epsi", Syntaxes::PercentComments),
    Row("jinja", "Jinja", "j2 jinja jinja2 njk nunjucks twig", Syntaxes::Jinja, "", "",
        "twig nunjucks"),
    Row("handlebars", "Handlebars", "hbs handlebars mustache", Syntaxes::Handlebars, "", "",
        "mustache"),
    Row("erb", "ERB", "erb rhtml ejs eex heex leex jsp asp aspx ascx", Syntaxes::Erb, "", "",
        "ejs eex jsp"),
    Row("razor", "Razor", "cshtml razor", Syntaxes::Razor),
    Row("smarty", "Smarty", "tpl smarty", Syntaxes::Smarty),
    Row("pug", "Pug", "pug jade", Syntaxes::Pug),
    Row("haml", "Haml", "haml", Syntaxes::Haml),
    Row("vim-script", "Vim script", "vim vimrc", Syntaxes::Vim,
        ".vimrc .gvimrc _vimrc _gvimrc .exrc .nvimrc", "", "vim viml"),
    Row("smalltalk", "Smalltalk", "st", Syntaxes::Smalltalk),
    Row("forth", "Forth", "fth 4th forth frt", Syntaxes::Forth, "", "gforth"),
    Row("abap", "ABAP", "abap", Syntaxes::Abap),
    Row("rexx", "REXX", "rexx rex", Syntaxes::Rexx, "", "rexx regina"),
    Row("applescript", "AppleScript", "applescript", Syntaxes::AppleScript, "", "osascript"),
    Row("autohotkey", "AutoHotkey", "ahk ahkl", Syntaxes::AutoHotkey),
    Row("stata", "Stata", "do ado doh mata", Syntaxes::Stata),
    Row("asn1", "ASN.1", "asn asn1", Syntaxes::DashComments),
    Row("godot-resource", "Godot resource", "tscn tres godot import", Syntaxes::Godot),
    Row("xcconfig", "Xcode config", "xcconfig", Syntaxes::SlashLineComments),
    Row("qsharp", "Q#", "qs", Syntaxes::SlashLineComments),
    Row("pony", "Pony", "pony", Syntaxes::C),
    Row("roc", "Roc", "roc", Syntaxes::HashStrings),
    Row("wren", "Wren", "wren", Syntaxes::C),
    Row("inno-setup", "Inno Setup", "iss isl", Syntaxes::ObjectPascal),
    Row("nsis", "NSIS", "nsi nsh", Syntaxes::Ini),
    Row("vcl", "Varnish VCL", "vcl", Syntaxes::Hcl),
    Row("nginx", "nginx configuration", "nginxconf", Syntaxes::HashComments, "nginx.conf"),
    Row("apacheconf", "Apache configuration", "apacheconf vhost", Syntaxes::HashLineComments,
        "httpd.conf apache2.conf"),
    Row("caddyfile", "Caddyfile", "caddyfile", Syntaxes::HashComments, "Caddyfile"),
    Row("haproxy", "HAProxy configuration", "", Syntaxes::HashComments, "haproxy.cfg"),
    Row("sshconfig", "SSH configuration", "", Syntaxes::HashLineComments, "ssh_config sshd_config"),
    Row("gitconfig", "Git configuration", "", Syntaxes::Ini, "gitconfig"),
    Row("procfile", "Procfile", "", Syntaxes::HashLineComments, "Procfile"),
    Row("earthly", "Earthfile", "earth", Syntaxes::Dockerfile, "Earthfile"),
    Row("puppet", "Puppet", "epp", Syntaxes::HashStrings),
    Row("robotframework", "Robot Framework", "robot resource", Syntaxes::HashComments),
    Row("gherkin", "Gherkin", "feature", Syntaxes::HashLineComments, "", "", "cucumber"),
    Row("openscad", "OpenSCAD", "scad", Syntaxes::C),
    Row("gcode", "G-code", "gcode nc ngc", Syntaxes::SemicolonComments),
    Row("kicad", "KiCad", "kicad_pcb kicad_sch kicad_pro kicad_mod kicad_sym",
        Syntaxes::NoComments),
    Row("spice", "SPICE", "cir spice sp", Syntaxes::NoComments),
    Row("intel-hex", "Intel HEX", "hex ihex", Syntaxes::NoComments),
    Row("tla", "TLA+", "tla", Syntaxes::Haskell),
    Row("alloy", "Alloy", "als", Syntaxes::C),
    Row("coq", "Coq", "vernac", Syntaxes::Ml, "_CoqProject"),
    Row("isabelle", "Isabelle", "thy", Syntaxes::Ml),
    Row("prolog", "Prolog", "prolog", Syntaxes::PercentComments, "", "swipl", "swipl"),
    Row("mercury", "Mercury", "moo", Syntaxes::PercentComments),
    Row("nickle", "Nickle", "5c", Syntaxes::C, "", "nickle"),
    Row("pike", "Pike", "pike pmod", Syntaxes::C, "", "pike"),
    Row("gdb", "GDB script", "gdb", Syntaxes::HashComments, ".gdbinit", "gdb"),
    Row("log", "Log file", "log", Syntaxes::NoComments),
    Row("srt", "SubRip subtitles", "srt vtt", Syntaxes::NoComments),
    Row("cmake-cache", "CMake cache", "", Syntaxes::HashComments, "CMakeCache.txt"),
    Row("ecr", "Crystal templates", "ecr", Syntaxes::Erb),
    Row("liquid", "Liquid", "liquid", Syntaxes::Jinja),
    Row("mako", "Mako", "mako mao", Syntaxes::Jinja),
    Row("velocity", "Velocity", "vm vtl", Syntaxes::HashComments),
    Row("freemarker", "FreeMarker", "ftl ftlh ftlx", Syntaxes::Handlebars),
};

// The four keep codes 2 to 5; 6 and 7 are no language and program files,
// so the rows after the four are numbered from 8.
constexpr LanguageCode CodeOfRow(std::size_t row) {
    // Row 3 gives 3 + 2 = 5, the last of the four. Row 4 gives 4 + 7 - 3 = 8, the first code after
    // lcProgram, and row 5 gives 9. The 3 makes row 4 land one past lcProgram; it has to change
    // together with the 4 if the number of rows written out ahead of the others ever does.
    return static_cast<LanguageCode>(row < 4 ? row + lcAsm : row + lcProgram - 3);
}

// The codes are worked out here instead of being written in each row, so they cannot disagree with
// the positions. A std::array is used because a lambda can return it by value, which it cannot do
// with a plain array. The whole table is a compile-time constant, so it needs no set-up at start
// and may be read even while other static objects are being initialized.
constexpr auto Table = [] {
    std::array<TLanguage, std::size(Rows)> table{};
    // The array takes its size from Rows, so one index fits both and a new row needs no count to
    // be changed.
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Copies the row with its pointer to the syntax, not the syntax itself: a row of Table and
        // its source in Rows share the same TSyntax object.
        table[i] = Rows[i];
        // Must follow the copy, which overwrites the whole element, Code included. A Code written
        // in Rows would have no effect, since it is replaced here.
        table[i].Code = CodeOfRow(i);
    }
    // The finished array becomes the value of Table; nothing changes it afterwards, so threads can
    // read it without a lock.
    return table;
}();

// Holds as long as lcPascal is three past lcAsm. It looks at codes, which come from positions, and
// not at names: two of the first four rows could trade places and this would still compile, so
// their order has to be kept by hand.
static_assert(Table[0].Code == lcAsm && Table[3].Code == lcPascal);

} // namespace

std::span<const TLanguage> Languages() {
    // The array converts to a span over its own elements, so no row is copied and the address of a
    // row is the same on each call. Two results of the lookups below can thus be compared as
    // pointers.
    return Table;
}

// Null for lcOther and lcProgram, whose codes CodeOfRow skips, and for a code past the last row,
// so callers have to check before they use the result. Code 5 gives the pascal row and code 8 the
// c++ row, the first one built by Row.
const TLanguage* LanguageOf(LanguageCode code) {
    // Only the Code of each row is compared. Codes differ from row to row, so the first match is
    // the only one. Searching spares a second formula that would have to be kept the inverse of
    // CodeOfRow; the price is a walk along the table on each call.
    const auto row = std::ranges::find(Table, code, &TLanguage::Code);
    // The end of the table must not be dereferenced, so it is tested first. The &* turns the
    // iterator into a plain pointer to the row inside Table, which the caller may keep but does
    // not own.
    return row == Table.end() ? nullptr : &*row;
}

// Takes the exact Name, in its exact case, and neither the display name nor an alias: "cpp" finds
// a row, while "CPP", "C/C++" and "h" give null. Note that "cpp" and "c++" are two rows with
// different codes. SyntaxNamed is the lookup that ignores case and knows aliases and extensions,
// but it returns the syntax and not the row.
const TLanguage* LanguageNamed(std::string_view name) {
    // The names are compared by their characters, not by address, so the argument may point into
    // any buffer and is not needed after the call. If two rows had the same name, the later could
    // not be reached from here, so a new row needs a name of its own.
    const auto row = std::ranges::find(Table, name, &TLanguage::Name);
    // Null tells the caller that the name is unknown; no row is offered in its place.
    return row == Table.end() ? nullptr : &*row;
}

// Gives rules for any code, so callers need no check for null. Only the first four rows set a
// Viewer; a row built by Row carries the default that TLanguage gives it, and a code without a row
// gets None.
const TViewerRules& ViewerRulesOf(LanguageCode code) {
    // Static because a reference to it is returned and has to stay valid after the call. Being
    // constexpr, it is ready without any initialization at the first call, and threads may share
    // it.
    static constexpr TViewerRules None{};
    const TLanguage* row = LanguageOf(code);
    // Both branches name existing objects, so the result refers to one of them and no copy is
    // made. Putting a temporary in place of None would make the expression a copy, and the
    // returned reference would dangle.
    return row != nullptr ? row->Viewer : None;
}

// Finds the language behind a file-type category. Slots are not codes: cpp has slot 3 but stands
// at index 2 and so has code 4. Passing one where the other is meant compiles only with a
// conversion, but it would then name the neighbouring language.
const TLanguage* LanguageOfCategory(int slot) {
    // Rows built by Row set no category and keep the default slot. Without this test a search for
    // such a value could return the first of them as though it had a category.
    if (slot <= 0) return nullptr;
    // A lambda picks the value to compare because Slot lies inside Category, where a single
    // pointer to a member of TLanguage cannot reach. The slots written in the table are 1 to 4,
    // one for each of the first rows.
    const auto row =
        std::ranges::find(Table, slot, [](const TLanguage& l) { return l.Category.Slot; });
    // A positive slot that no row holds also ends in null, so callers have to check the result
    // either way.
    return row == Table.end() ? nullptr : &*row;
}

// Falls back to Generic for a code without a row, such as lcOther or lcProgram. Generic therefore
// does not prove that the code is a language; LanguageOf tells the two cases apart.
TClassifier ClassifierOf(LanguageCode code) {
    const TLanguage* row = LanguageOf(code);
    return row != nullptr ? row->Classifier : TClassifier::Generic;
}

// Agrees with ClassifierOf: true exactly when that returns something other than Generic. Among the
// rows written out in full, each names its own classifier, so codes 2 to 5 give true, and lcOther
// and lcProgram give false.
bool HasOwnClassifier(LanguageCode code) {
    const TLanguage* row = LanguageOf(code);
    // The test for null comes first, and && stops there, so a code without a row is never followed
    // through the pointer.
    return row != nullptr && row->Classifier != TClassifier::Generic;
}

// A program file has a code but no row, so LanguageOf gives null for it and the lookups by code
// give their defaults. This comparison is the way to tell it from lcOther, which behaves the same
// in those lookups.
bool IsProgramFile(LanguageCode code) {
    return code == lcProgram;
}

// Compares with the one code and does not search the table. It is false for lcProgram and for a
// code past the last row, though LanguageOf finds nothing for either, so it cannot stand in for a
// check for null. A TVersionFile starts with lcOther, so it counts as no language until a code is
// set.
bool IsNoLanguage(LanguageCode code) {
    return code == lcOther;
}
