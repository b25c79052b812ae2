#pragma once

// The program module. There is one program file and its resources are
// registered at start-up, so a module is only passed along.
class TModule {};
