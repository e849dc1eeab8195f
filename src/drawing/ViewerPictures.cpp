#include <QFutureWatcher>
#include <QThreadPool>

#include <exception>

#include "drawing/ViewerPictures.h"

#include "drawing/DrawingRoutine.h"
#include "drawing/WorkOffThread.h"

РисункиПросмотра::РисункиПросмотра(QThreadPool& потокПодписей, QThreadPool& потокРисунков,
                                   std::shared_ptr<const МассивТочек> точки, Показать показать,
                                   std::function<void()> заново)
    : m_показать(std::move(показать)), m_заново(std::move(заново)), m_потокРисунков(потокРисунков),
      m_впрок(потокПодписей, m_ореолы,
              [this](ЧертежСПодписями&& чертеж, bool текущий) { подписиГотовы(std::move(чертеж), текущий); }),
      m_снимок(std::move(точки)) {}

// A worker still at work is let go: its picture finds no watcher, and the pool's thread ends it.
РисункиПросмотра::~РисункиПросмотра() = default;

void РисункиПросмотра::нарисовать(const Вид& вид) {
    // A large drawing is shown at once without its point labels; a worker places them.
    m_впрок.новыйВид();
    // Until the window shows its first picture of a large drawing, a worker draws each view
    // asked for, without the points' labels, as the window would; another places the labels
    // meanwhile. The window opens and answers while both draw.
    if (вид.вФоне && !m_нарисован) {
        ++m_видовДоПервого;
        if (m_подписиДоПервого) {
            // The labels of a view left before the first picture came: their placement kept.
            m_подписи.принять(std::move(m_подписиДоПервого->first.память));
            m_подписиДоПервого.reset();
        }
        if (вид.вид->keyABC)
            m_впрок.заказать(задание(вид));
        ЗаданиеЧертежа работа = задание(вид);
        m_первый = std::make_unique<QFutureWatcher<ЧертежБезПодписей>>();
        QObject::connect(m_первый.get(), &QFutureWatcherBase::finished, m_первый.get(), [this] { первыйГотов(); });
        m_первый->setFuture(ВФоне<ЧертежБезПодписей>(
            m_потокРисунков, [работа = std::move(работа), поколение = m_видовДоПервого]() mutable {
                return НарисоватьБезПодписей(std::move(работа), поколение);
            }));
        return;
    }
    // The worker is asked for the labels as soon as the drawing finds it has no placement for
    // them, and places them while the window draws the rest of its picture.
    m_подписи.откладывать(вид.вФоне, [this, вид] { m_впрок.заказать(задание(вид)); });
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
        рисунок.масштаб = Рисунок::Масштаб{canvas.scaleUsable(), canvas.scaleLeft(),  canvas.scaleTop(),
                                            canvas.scaleRight(), canvas.scaleBottom(), *вид.вид};
    }
    m_подписи.откладывать(false);
    m_нарисован = true;
    рисунок.изображение = std::move(image);
    рисунок.расстановка = m_подписи.последняя();
    m_показать(std::move(рисунок));
}

void РисункиПросмотра::рисуетОкно() {
    m_впрок.новыйВид();
    m_нарисован = true;
}

ЗаданиеЧертежа РисункиПросмотра::задание(const Вид& вид) {
    // The points as the drawing reads them, copied once a version of the drawing.
    if (!m_снимок || m_правокСнимка != m_правок) {
        m_снимок = std::make_shared<const МассивТочек>(ТочкиРисунка(*вид.точки));
        m_правокСнимка = m_правок;
    }
    return {m_снимок, *вид.линии, *вид.растр, *вид.изображениеРастра, *вид.вид, вид.сокращатьНомера, вид.шрифт,
            вид.размер, m_правок, m_подписи.дляДругогоПотока(), nullptr, nullptr};
}

void РисункиПросмотра::первыйГотов() {
    // The watcher is deleted once its signal has returned.
    QFutureWatcher<ЧертежБезПодписей>* наблюдатель = m_первый.release();
    наблюдатель->disconnect();
    наблюдатель->deleteLater();
    ЧертежБезПодписей чертеж;
    try {
        чертеж = наблюдатель->future().takeResult();
    } catch (const std::exception&) {
        // Memory short for the picture: the window draws it itself, as it draws any other.
    }
    if (m_нарисован || чертеж.поколение != m_видовДоПервого)
        return;
    if (чертеж.изображение.isNull()) {
        // The labels that came meanwhile serve the window's own drawing of the view.
        if (m_подписиДоПервого) {
            m_подписи.принять(std::move(m_подписиДоПервого->first.память));
            m_подписиДоПервого.reset();
        }
        m_нарисован = true;
        m_заново();
        return;
    }
    m_нарисован = true;
    Рисунок рисунок;
    рисунок.изображение = std::move(чертеж.изображение);
    рисунок.масштаб = Рисунок::Масштаб{чертеж.масштабЕсть, чертеж.слева, чертеж.сверху, чертеж.справа, чертеж.снизу,
                                        std::move(чертеж.вид)};
    рисунок.состояние = std::move(чертеж.состояние);
    рисунок.расстановка = std::move(чертеж.расстановка);
    m_показать(std::move(рисунок));
    // The labels that came meanwhile follow it.
    if (m_подписиДоПервого) {
        auto [подписи, текущий] = std::move(*m_подписиДоПервого);
        m_подписиДоПервого.reset();
        подписиГотовы(std::move(подписи), текущий);
    }
}

void РисункиПросмотра::подписиГотовы(ЧертежСПодписями&& чертеж, bool текущий) {
    // Shown after the first picture, which a worker still draws.
    if (m_первый) {
        m_подписиДоПервого.emplace(std::move(чертеж), текущий);
        return;
    }
    const std::shared_ptr<const РасстановкаПодписейТочек> расстановка = чертеж.память.последняя();
    m_подписи.принять(std::move(чертеж.память));
    if (чертеж.изображение.isNull())
        return;
    if (текущий) {
        Рисунок рисунок;
        рисунок.изображение = std::move(чертеж.изображение);
        рисунок.расстановка = расстановка;
        m_показать(std::move(рисунок));
    } else if (m_впрок.ждет()) {
        // The view shown still waits for its labels: drawn again with the placement made meanwhile
        // when it suits that view (a pan at the scale placed), else asked for anew.
        m_заново();
    }
}
