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
#include "xmleditor/widgets/XmlTextBox.h"

namespace загрузка_текста {

namespace {

// A slice of the layout takes about this long; the window's events come between the slices.
constexpr qint64 kSliceMs = 40;
constexpr qsizetype kFirstSlice = 1 << 15;
constexpr qsizetype kSmallestSlice = 1 << 12;

}  // namespace

std::vector<qsizetype> разрывыПоказа(QStringView текст) {
    std::vector<qsizetype> breaks;
    qsizetype line = 0;
    while (line < текст.size()) {
        qsizetype end = текст.indexOf(u'\n', line);
        if (end < 0)
            end = текст.size();
        if (end - line > kДлиннаяСтрока) {
            qsizetype at = line;
            while (end - at > kБлокСтроки) {
                qsizetype cut = at + kБлокСтроки;
                const qsizetype tag = текст.sliced(at + kБлокСтроки / 2, kБлокСтроки / 2).lastIndexOf(u'>');
                if (tag >= 0)
                    cut = at + kБлокСтроки / 2 + tag + 1;
                else if (текст[cut - 1].isHighSurrogate())
                    --cut;
                breaks.push_back(cut);
                at = cut;
            }
        }
        line = end + 1;
    }
    return breaks;
}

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
    const std::vector<qsizetype> breaks = разрывыПоказа(текст);
    QTextBlockFormat continuation;
    continuation.setProperty(XmlTextBox::kContinues, true);
    const QTextBlockFormat line;
    size_t nextBreak = 0;
    // The text from `at` to `end` in one insertion (the cursor lays out the block it ends in, so
    // each insertion costs the layout of one block): a line break stands for each break of the
    // display, and the blocks made then get their formats, a display block's or a line's (a block
    // made by a line break takes the format of the block the cursor stood in).
    const auto insert = [&](qsizetype at, qsizetype end) {
        const QTextBlock first = cursor.block();
        // No break of the display in it, and the cursor in a line's block: the text as it is.
        if ((nextBreak == breaks.size() || breaks[nextBreak] > end) && !XmlTextBox::continues(first)) {
            cursor.insertText(текст.sliced(at, end - at));
            return;
        }
        QString slice;
        slice.reserve(end - at + 64);
        std::vector<bool> continues;  // each block the insertion makes: a display block of its line
        for (qsizetype from = at;;) {
            const qsizetype cut = nextBreak < breaks.size() && breaks[nextBreak] <= end ? breaks[nextBreak] : -1;
            const qsizetype limit = cut >= 0 ? cut : end;
            for (qsizetype newline = текст.indexOf(u'\n', from); newline >= 0 && newline < limit;
                 newline = текст.indexOf(u'\n', newline + 1))
                continues.push_back(false);
            slice += QStringView(текст).sliced(from, limit - from);
            from = limit;
            if (cut < 0)
                break;
            slice += u'\n';
            continues.push_back(true);
            ++nextBreak;
        }
        QTextBlock block = first;
        cursor.insertText(slice);
        for (const bool wanted : continues) {
            block = block.next();
            if (XmlTextBox::continues(block) != wanted)
                QTextCursor(block).setBlockFormat(wanted ? continuation : line);
        }
    };
    if (!ход) {
        insert(0, текст.size());
    } else {
        // Slices end at a line's end (or, in a long line, anywhere: its display blocks are laid
        // out each on its own); their size follows the time they take.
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
            insert(at, end);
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
    document->setProperty(XmlTextBox::kFilledWithContinuations, !breaks.empty());
    document->setUndoRedoEnabled(true);
    document->setParent(владелец);
    return document.release();
}

}  // namespace загрузка_текста
