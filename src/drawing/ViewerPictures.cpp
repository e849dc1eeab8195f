#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "drawing/ViewerPictures.h"

#include "drawing/DrawingRoutine.h"

namespace {

constexpr double kTwipsPerPixel = 1440.0 / 96;

}  // namespace

// One worker: the job it draws (its watcher on the window's thread) and the one waiting after it.
struct РисункиПросмотра::Работник {
    Работник(QThreadPool& поток, bool расставляет) : поток(поток), расставляет(расставляет) {}
    QThreadPool& поток;
    const bool расставляет;  // places the labels (else puts them off where none are kept)
    std::unique_ptr<QFutureWatcher<ЧертежВида>> работа;
    // What the job at work draws: all but its copies of the drawing; its view's generation.
    ЗаданиеЧертежа рисует;
    quint64 поколение = 0;
    // The placements taken back when it started.
    quint64 принятоПрежде = 0;
    std::optional<std::pair<ЗаданиеЧертежа, quint64>> очередное;
    bool занят() const { return работа || очередное; }
};

РисункиПросмотра::РисункиПросмотра(QThreadPool& потокПодписей, QThreadPool& потокРисунков,
                                   std::shared_ptr<const МассивТочек> точки, Показать показать)
    : m_показать(std::move(показать)), m_рисунки(std::make_unique<Работник>(потокРисунков, false)),
      m_расстановка(std::make_unique<Работник>(потокПодписей, true)), m_снимок(std::move(точки)) {}

// A worker still at work is let go: its picture finds no watcher, and the pool's thread ends it.
РисункиПросмотра::~РисункиПросмотра() = default;

bool РисункиПросмотра::рисуется() const {
    if (m_показан && m_показаноПоколение == m_поколение)
        return false;
    const Работник& р = *m_рисунки;
    return (р.работа && р.поколение == m_поколение) || (р.очередное && р.очередное->second == m_поколение);
}

bool РисункиПросмотра::подписиИдут() const {
    if (m_показан && m_показаноПоколение == m_поколение && m_показаныПодписи)
        return false;
    return m_ждатьПодписей || m_расстановка->занят();
}

std::optional<РисункиПросмотра::Масштаб> РисункиПросмотра::нарисовать(const Вид& вид) {
    ++m_поколение;
    // A placement under way for a view left goes on only where it serves the new one.
    m_ждатьПодписей = false;
    m_вид.reset();
    if (!вид.вФоне) {
        m_рисунки->очередное.reset();
        m_расстановка->очередное.reset();
        нарисоватьЗдесь(вид);
        return std::nullopt;
    }
    МассивТочек& точки = *вид.точки;
    // The points a segment of a contour leaves, as the drawing marks them (the selection of a
    // segment is told by them).
    if (!m_отрезкиОтмечены) {
        for (size_t i = 0; i + 1 < точки.size(); ++i)
            if (точки[i + 1].КлючКонтура == точки[i].КлючКонтура)
                точки[i].СледующаяТочка = static_cast<int>(i) + 1;
        m_отрезкиОтмечены = true;
    }
    // The view's coordinate system, as the drawing will fit it.
    if (!m_габариты || m_правокГабаритов != m_правок) {
        m_габариты = ГабаритыЧертежа(точки, *вид.линии, РастрРаздела());
        m_правокГабаритов = m_правок;
    }
    const Габариты габариты = ГабаритыСРастром(*m_габариты, *вид.растр);
    Масштаб масштаб;
    const КадрЧертежа кадр =
        КадрВида(габариты, вид.размер.width() * kTwipsPerPixel, вид.размер.height() * kTwipsPerPixel, *вид.вид);
    const double sx = вид.размер.width() / (кадр.справа - кадр.слева);
    const double sy = вид.размер.height() / (кадр.снизу - кадр.сверху);
    масштаб.есть = !вид.размер.isEmpty() && std::isfinite(кадр.слева + кадр.сверху + кадр.справа + кадр.снизу) &&
                   std::isfinite(sx) && std::isfinite(sy) && sx != 0 && sy != 0;
    масштаб.слева = кадр.слева;
    масштаб.сверху = кадр.сверху;
    масштаб.справа = кадр.справа;
    масштаб.снизу = кадр.снизу;
    масштаб.вид = *вид.вид;

    m_вид = задание(вид);
    заказать(*m_рисунки, *m_вид);
    // A scale, size, font or drawing not placed yet: its labels placed meanwhile.
    if (!m_заказаныПодписи || !РасстановкаПодходит(*m_заказаныПодписи, *m_вид))
        заказатьПодписи();
    return масштаб;
}

void РисункиПросмотра::нарисоватьЗдесь(const Вид& вид) {
    QImage image(вид.размер, QImage::Format_RGB32);
    image.fill(Qt::white);
    Рисунок рисунок;
    {
        DrawingCanvas canvas(image);
        canvas.setFont(вид.шрифт);
        canvas.keepHalos(m_ореолы.get());
        canvas.shareShapes(&m_формы);
        рисунок.состояние = НарисоватьЧертеж(canvas, *вид.точки, *вид.линии, *вид.растр, *вид.изображениеРастра,
                                             *вид.вид, вид.сокращатьНомера, &m_подписи);
        рисунок.масштаб = Масштаб{canvas.scaleUsable(), canvas.scaleLeft(), canvas.scaleTop(), canvas.scaleRight(),
                                  canvas.scaleBottom(), *вид.вид};
    }
    m_показан = true;
    m_показаноПоколение = m_поколение;
    m_показаныПодписи = true;
    рисунок.изображение = std::move(image);
    рисунок.расстановка = m_подписи.последняя();
    m_показать(std::move(рисунок));
}

void РисункиПросмотра::рисуетОкно() {
    ++m_поколение;
    m_ждатьПодписей = false;
    m_вид.reset();
    m_рисунки->очередное.reset();
    m_расстановка->очередное.reset();
    m_показан = true;
    m_показаноПоколение = m_поколение;
    m_показаныПодписи = true;
}

ЗаданиеЧертежа РисункиПросмотра::задание(const Вид& вид) {
    // The points as the drawing reads them, copied once a version of the drawing.
    if (!m_снимок || m_правокСнимка != m_правок) {
        m_снимок = std::make_shared<const МассивТочек>(ТочкиРисунка(*вид.точки));
        m_правокСнимка = m_правок;
    }
    ЗаданиеЧертежа задание;
    задание.точки = m_снимок;
    задание.линии = *вид.линии;
    задание.растр = *вид.растр;
    задание.изображениеРастра = *вид.изображениеРастра;
    задание.вид = *вид.вид;
    задание.сокращатьНомера = вид.сокращатьНомера;
    задание.шрифт = вид.шрифт;
    задание.размер = вид.размер;
    задание.правок = m_правок;
    return задание;
}

void РисункиПросмотра::заказатьПодписи() {
    m_заказаныПодписи = *m_вид;
    заказать(*m_расстановка, *m_вид);
}

void РисункиПросмотра::заказать(Работник& работник, ЗаданиеЧертежа задание) {
    if (работник.расставляет) {
        // The worker at work places for a view whose placement this one cannot take: it stops.
        if (работник.работа && работник.рисует.прервать && !РасстановкаПодходит(работник.рисует, задание) &&
            !работник.рисует.прервать->exchange(true))
            ++m_прервано;
        задание.прервать = std::make_shared<std::atomic<bool>>(false);
    }
    задание.расставить = работник.расставляет;
    задание.ореолы = m_ореолы;
    работник.очередное.emplace(std::move(задание), m_поколение);
    if (!работник.работа)
        запустить(работник);
}

void РисункиПросмотра::запустить(Работник& работник) {
    auto задание = std::make_shared<ЗаданиеЧертежа>(std::move(работник.очередное->first));
    const quint64 поколение = работник.очередное->second;
    работник.очередное.reset();
    // The placements kept as the job starts: a pan draws with them.
    задание->память = m_подписи.дляДругогоПотока(true);
    работник.рисует.размер = задание->размер;
    работник.рисует.вид = задание->вид;
    работник.рисует.правок = задание->правок;
    работник.рисует.сокращатьНомера = задание->сокращатьНомера;
    работник.рисует.шрифт = задание->шрифт;
    работник.рисует.прервать = задание->прервать;
    работник.поколение = поколение;
    работник.принятоПрежде = m_принято;
    auto обещание = std::make_shared<QPromise<ЧертежВида>>();
    работник.работа = std::make_unique<QFutureWatcher<ЧертежВида>>();
    QFutureWatcher<ЧертежВида>& наблюдатель = *работник.работа;
    QObject::connect(&наблюдатель, &QFutureWatcherBase::finished, &наблюдатель, [this, &работник] { готово(работник); });
    наблюдатель.setFuture(обещание->future());
    обещание->start();
    работник.поток.start([обещание, задание, поколение] {
        // A drawing that fails (memory short for the picture) gives no picture: the window keeps
        // the one it shows, and the next view is asked for as any other.
        try {
            обещание->addResult(НарисоватьЗадание(std::move(*задание), поколение));
        } catch (...) {
            ЧертежВида ничего;
            ничего.поколение = поколение;
            обещание->addResult(std::move(ничего));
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

void РисункиПросмотра::готово(Работник& работник) {
    // The watcher is deleted once its signal has returned; the next job gets its own.
    QFutureWatcher<ЧертежВида>* работа = работник.работа.release();
    работа->disconnect();
    работа->deleteLater();
    ЧертежВида чертеж = работа->future().takeResult();
    if (работник.расставляет)
        подписиГотовы(std::move(чертеж));
    else
        рисунокГотов(std::move(чертеж), работник.принятоПрежде);
    if (работник.очередное && !работник.работа)
        запустить(работник);
}

void РисункиПросмотра::показать(ЧертежВида&& чертеж) {
    m_показан = true;
    m_показаноПоколение = чертеж.поколение;
    m_показаныПодписи = !чертеж.подписиОтложены;
    Рисунок рисунок;
    рисунок.изображение = std::move(чертеж.изображение);
    рисунок.масштаб = Масштаб{чертеж.масштабЕсть, чертеж.слева, чертеж.сверху, чертеж.справа, чертеж.снизу,
                              std::move(чертеж.вид)};
    рисунок.состояние = std::move(чертеж.состояние);
    рисунок.расстановка = std::move(чертеж.расстановка);
    m_показать(std::move(рисунок));
}

void РисункиПросмотра::рисунокГотов(ЧертежВида&& чертеж, quint64 принятоПрежде) {
    // A view left, a picture that failed (the picture before stays), a view whose labelled picture
    // came first: nothing to show.
    if (чертеж.поколение != m_поколение || чертеж.изображение.isNull() || !m_вид)
        return;
    if (m_показан && m_показаноПоколение == m_поколение && m_показаныПодписи)
        return;
    const bool отложены = чертеж.подписиОтложены;
    показать(std::move(чертеж));
    m_ждатьПодписей = отложены;
    if (!отложены)
        return;
    // The labels no placement kept serves: the placement under way for a view at this scale will
    // (its picture is the view's, or the view is drawn again with it); a placement taken back since
    // the picture started is drawn with at once; else the labels are placed now.
    if (m_расстановка->занят() && m_заказаныПодписи && РасстановкаПодходит(*m_заказаныПодписи, *m_вид))
        return;
    if (m_принято != принятоПрежде)
        заказать(*m_рисунки, *m_вид);
    else
        заказатьПодписи();
}

void РисункиПросмотра::подписиГотовы(ЧертежВида&& чертеж) {
    m_подписи.принять(std::move(чертеж.память));
    ++m_принято;
    // The sizes of the texts kept before, which the worker's took the place of, freed on its thread
    // (freeing a large drawing's held the window's thread a tenth of a second).
    m_расстановка->поток.start([прежняя = std::make_shared<ПамятьРасстановки>(std::move(чертеж.память))]() mutable {
        прежняя.reset();
    });
    if (чертеж.изображение.isNull()) {
        // Stopped for another view's labels, which come next; or failed: no labels come.
        if (!m_расстановка->очередное)
            m_ждатьПодписей = false;
        return;
    }
    if (чертеж.поколение == m_поколение) {
        if (!(m_показан && m_показаноПоколение == m_поколение && m_показаныПодписи))
            показать(std::move(чертеж));
        m_ждатьПодписей = false;
        return;
    }
    // The labels of a view left meanwhile (a pan at their scale): the view shown, waiting for its
    // labels, drawn again with them.
    if (m_ждатьПодписей && m_вид && !m_расстановка->очередное)
        заказать(*m_рисунки, *m_вид);
}
