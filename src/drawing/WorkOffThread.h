#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <utility>

// Work handed to a thread of `пул`: its result, or the exception it threw, reaches the calling
// thread through the future (its watcher's `finished`; takeResult throws the exception there).
// The work owns what it reads: nothing of the caller's may be freed under it.
template <class T, class Работа>
QFuture<T> ВФоне(QThreadPool& пул, Работа работа) {
    auto обещание = std::make_shared<QPromise<T>>();
    QFuture<T> будущее = обещание->future();
    обещание->start();
    пул.start([обещание, работа = std::move(работа)]() mutable {
        try {
            обещание->addResult(работа());
        } catch (...) {
            обещание->setException(std::current_exception());
        }
        обещание->finish();
    });
    return будущее;
}
