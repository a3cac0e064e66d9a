/*
 * Hands jobs 1 and up to the global pool, runs job 0 on the caller and blocks on a semaphore until
 * the others have ended, as their lambdas refer to this stack frame.
 */
#include "render/SideBySide.h"

#include <QSemaphore>
#include <QThreadPool>

void RunSideBySide(int count, const std::function<void(int)>& job) {
    if (count <= 0)
        return;
    QSemaphore ended;
    QThreadPool& pool = *QThreadPool::globalInstance();
    for (int i = 1; i < count; ++i)
        pool.start([&job, &ended, i] {
            job(i);
            ended.release();
        });
    job(0);
    ended.acquire(count - 1);
}
