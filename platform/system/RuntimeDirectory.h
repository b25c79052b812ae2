#pragma once

// A session without XDG_RUNTIME_DIR (a bare X server, a remote shell) gives
// the program none; the toolkit then warns on every start. This names a
// private one instead: <TMPDIR or /tmp>/kvo-runtime-<uid>, a directory of
// the user's own with mode 0700. Where that name is taken by anything else
// (a link, another owner, wider rights), a fresh directory beside it is
// made. Returns the directory now named, empty when none could be made
// (the variable then stays unset). A set variable is left alone.
#include <string>

std::string EnsureRuntimeDirectory();
