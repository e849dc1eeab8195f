#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include "drawing/ViewerLabelsAhead.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"

ЧертежСПодписями НарисоватьЗадание(ЗаданиеЧертежа задание, quint64 поколение) {
    ЧертежСПодписями итог{поколение, QImage(задание.размер, QImage::Format_RGB32), std::move(задание.память)};
    итог.изображение.fill(Qt::white);
    {
        DrawingCanvas холст(итог.изображение);
        холст.setFont(задание.шрифт);
        холст.keepHalos(задание.ореолы.get());
        НарисоватьЧертеж(холст, задание.точки, задание.линии, задание.растр, задание.изображениеРастра, задание.вид,
                         задание.сокращатьНомера, &итог.память);
    }
    return итог;
}

// The watcher of one worker's result, on the window's thread.
struct ПодписиВпрок::Работа : QFutureWatcher<ЧертежСПодписями> {};

ПодписиВпрок::ПодписиВпрок(QThreadPool& поток, Готово готово) : m_поток(поток), m_готово(std::move(готово)) {}

// A worker still at work is let go: its picture finds no watcher, and the pool's thread ends it.
ПодписиВпрок::~ПодписиВпрок() = default;

void ПодписиВпрок::новыйВид() {
    ++m_поколение;
    m_ждет = false;
    m_очередное.reset();
}

void ПодписиВпрок::заказать(ЗаданиеЧертежа задание) {
    m_очередное = std::move(задание);
    m_очередное->ореолы = m_ореолы;
    m_ждет = true;
    if (!m_работа)
        запустить();
}

void ПодписиВпрок::запустить() {
    auto задание = std::make_shared<ЗаданиеЧертежа>(std::move(*m_очередное));
    m_очередное.reset();
    auto обещание = std::make_shared<QPromise<ЧертежСПодписями>>();
    m_работа = std::make_unique<Работа>();
    Работа& наблюдатель = *m_работа;
    QObject::connect(&наблюдатель, &QFutureWatcherBase::finished, &наблюдатель, [this] { завершено(); });
    наблюдатель.setFuture(обещание->future());
    ++m_запущено;
    обещание->start();
    const quint64 поколение = m_поколение;
    m_поток.start([обещание, задание, поколение] {
        // A drawing that fails (memory short for the picture) gives no picture: the window keeps
        // the one without labels, and the next view is asked for as any other.
        try {
            обещание->addResult(НарисоватьЗадание(std::move(*задание), поколение));
        } catch (...) {
            обещание->addResult(ЧертежСПодписями{поколение, QImage(), ПамятьРасстановки()});
        }
        обещание->finish();
    });
}

void ПодписиВпрок::завершено() {
    // The watcher is deleted once its signal has returned; the next worker gets its own.
    Работа* работа = m_работа.release();
    работа->disconnect();
    работа->deleteLater();
    ЧертежСПодписями чертеж = работа->future().takeResult();
    const bool текущий = m_ждет && чертеж.поколение == m_поколение;
    if (текущий)
        m_ждет = false;
    m_готово(std::move(чертеж), текущий);
    if (m_очередное && !m_работа)
        запустить();
}
