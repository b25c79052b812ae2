#pragma once

#include <cstddef>
#include <functional>

// Runs task(0) to task(n - 1), each on a thread where one is free and task(0)
// on this one, and returns once all have ended. The threads are started the
// first time they are needed and then wait for the next call: the work after
// a count comes in many short steps, and starting threads for each would
// cost as much as some steps. Short of threads, this one does the rest; a
// call while another runs starts threads of its own.
void SideBySide(std::size_t n, const std::function<void(std::size_t)>& task);
