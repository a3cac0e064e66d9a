#pragma once

#include <functional>

// Runs job(0) … job(count − 1) side by side on the application's thread pool, the calling
// thread taking its share, and returns when all have ended. The jobs must not throw.
void RunSideBySide(int count, const std::function<void(int)>& job);
