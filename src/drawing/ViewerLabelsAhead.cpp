#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "drawing/ViewerLabelsAhead.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"

namespace {

// The job drawn into `изображение` with `память`, the canvas's scale kept in `итог`.
void нарисовать(ЗаданиеЧертежа& задание, QImage& изображение, ПамятьРасстановки& память, ЧертежБезПодписей& итог) {
    изображение.fill(Qt::white);
    // The drawing marks the points it joins: the worker's own copy.
    МассивТочек точки = задание.точки ? *задание.точки : МассивТочек();
    DrawingCanvas холст(изображение);
    холст.setFont(задание.шрифт);
    холст.keepHalos(задание.ореолы.get());
    итог.состояние = НарисоватьЧертеж(холст, точки, задание.линии, задание.растр, задание.изображениеРастра, задание.вид,
                                      задание.сокращатьНомера, &память);
    итог.масштабЕсть = холст.scaleUsable();
    итог.слева = холст.scaleLeft();
    итог.сверху = холст.scaleTop();
    итог.справа = холст.scaleRight();
    итог.снизу = холст.scaleBottom();
}

}  // namespace

ЧертежСПодписями НарисоватьЗадание(ЗаданиеЧертежа задание, quint64 поколение) {
    ЧертежСПодписями итог{поколение, QImage(задание.размер, QImage::Format_RGB32), std::move(задание.память)};
    if (задание.прервать)
        итог.память.прерывать([прервать = задание.прервать] { return прервать->load(); });
    ЧертежБезПодписей масштаб;
    нарисовать(задание, итог.изображение, итог.память, масштаб);
    итог.память.прерывать({});
    if (задание.прервать && задание.прервать->load())
        итог.изображение = QImage();
    return итог;
}

ЧертежБезПодписей НарисоватьБезПодписей(ЗаданиеЧертежа задание, quint64 поколение) {
    ЧертежБезПодписей итог;
    итог.поколение = поколение;
    итог.изображение = QImage(задание.размер, QImage::Format_RGB32);
    ПамятьРасстановки память = std::move(задание.память);
    память.откладывать(true);
    нарисовать(задание, итог.изображение, память, итог);
    итог.вид = задание.вид;
    итог.расстановка = память.последняя();
    return итог;
}

МассивТочек ТочкиРисунка(const МассивТочек& точки) {
    МассивТочек копия(точки.size());
    for (size_t i = 0; i < точки.size(); ++i) {
        const ТочкаЧертежа& т = точки[i];
        ТочкаЧертежа& к = копия[i];
        к.X = т.X;
        к.Y = т.Y;
        к.Обозначение = т.Обозначение;
        к.КлючКонтура = т.КлючКонтура;
        к.ТипТочки = т.ТипТочки;
        к.ЦветТочки = т.ЦветТочки;
        к.ТипЛинии = т.ТипЛинии;
        к.ЦветЛинии = т.ЦветЛинии;
        к.Подчеркнутая = т.Подчеркнутая;
        к.Курсив = т.Курсив;
        к.СледующаяТочка = т.СледующаяТочка;
    }
    return копия;
}

bool РасстановкаПодходит(const ЗаданиеЧертежа& сделано, const ЗаданиеЧертежа& нужно) {
    return сделано.размер == нужно.размер && сделано.вид.МасштабВида == нужно.вид.МасштабВида &&
           сделано.вид.keyABC == нужно.вид.keyABC && сделано.правок == нужно.правок &&
           сделано.сокращатьНомера == нужно.сокращатьНомера && сделано.шрифт == нужно.шрифт;
}

// The watcher of one worker's result, on the window's thread.
struct ПодписиВпрок::Работа : QFutureWatcher<ЧертежСПодписями> {};

ПодписиВпрок::ПодписиВпрок(QThreadPool& поток, std::shared_ptr<KeptHalos> ореолы, Готово готово)
    : m_поток(поток), m_готово(std::move(готово)), m_ореолы(std::move(ореолы)) {}

// A worker still at work is let go: its picture finds no watcher, and the pool's thread ends it.
ПодписиВпрок::~ПодписиВпрок() = default;

void ПодписиВпрок::новыйВид() {
    ++m_поколение;
    m_ждет = false;
    m_очередное.reset();
}

void ПодписиВпрок::заказать(ЗаданиеЧертежа задание) {
    // The worker at work places for a view whose placement this one cannot take: it stops.
    if (m_работа && m_рисует.прервать && !РасстановкаПодходит(m_рисует, задание) && !m_рисует.прервать->exchange(true))
        ++m_прервано;
    m_очередное = std::move(задание);
    m_очередное->ореолы = m_ореолы;
    m_очередное->прервать = std::make_shared<std::atomic<bool>>(false);
    m_ждет = true;
    if (!m_работа)
        запустить();
}

void ПодписиВпрок::запустить() {
    auto задание = std::make_shared<ЗаданиеЧертежа>(std::move(*m_очередное));
    m_очередное.reset();
    m_рисует.размер = задание->размер;
    m_рисует.вид = задание->вид;
    m_рисует.правок = задание->правок;
    m_рисует.сокращатьНомера = задание->сокращатьНомера;
    m_рисует.шрифт = задание->шрифт;
    m_рисует.прервать = задание->прервать;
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
#ifdef __GLIBC__
        // What the drawing freed goes back to the system: glibc keeps a thread's freed blocks in
        // that thread's own heap, and a large drawing's placement and picture left tens of
        // megabytes there while the viewer stayed open.
        malloc_trim(0);
#endif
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
