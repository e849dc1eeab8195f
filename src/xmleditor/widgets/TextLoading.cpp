#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "xmleditor/widgets/TextLoading.h"

#include "xmleditor/widgets/XmlHighlighter.h"

namespace загрузка_текста {

namespace {

// A slice of the layout takes about this long; the window's events come between the slices.
constexpr qint64 kSliceMs = 40;
constexpr qsizetype kFirstSlice = 1 << 15;
constexpr qsizetype kSmallestSlice = 1 << 12;

}  // namespace

bool выполнитьВФоне(const std::function<void()>& работа, const Ход& ход) {
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([работа, done] {
        работа();
        *done = true;
    });
    while (!*done) {
        if (ход.отменено && ход.отменено()) {
            worker.detach();
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        if (!*done)
            QThread::msleep(5);
    }
    worker.join();
    return true;
}

QTextDocument* заполнить(const QString& текст, const QTextDocument& образец, QObject* владелец, const Ход* ход) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDefaultFont(образец.defaultFont());
    document->setDefaultTextOption(образец.defaultTextOption());
    document->setUndoRedoEnabled(false);
    new XmlHighlighter(document.get());
    QTextCursor cursor(document.get());
    if (!ход) {
        cursor.insertText(текст);
    } else {
        // Slices end at a line's end; their size follows the time they take.
        qsizetype at = 0;
        qsizetype slice = kFirstSlice;
        QElapsedTimer clock;
        while (at < текст.size()) {
            clock.start();
            qsizetype end = std::min(текст.size(), at + slice);
            if (end < текст.size()) {
                const qsizetype line = текст.indexOf(u'\n', end);
                end = line < 0 || line - end > slice ? end : line + 1;
                if (текст[end - 1].isHighSurrogate())
                    ++end;
            }
            cursor.insertText(текст.sliced(at, end - at));
            at = end;
            const qint64 took = clock.elapsed();
            if (took < kSliceMs / 2)
                slice *= 2;
            else if (took > kSliceMs)
                slice = std::max(kSmallestSlice, slice / 2);
            if (ход->процент)
                ход->процент(int(at * 100 / std::max<qsizetype>(1, текст.size())));
            QCoreApplication::processEvents();
            if (ход->отменено && ход->отменено())
                return nullptr;
        }
    }
    document->setUndoRedoEnabled(true);
    document->setParent(владелец);
    return document.release();
}

}  // namespace загрузка_текста
