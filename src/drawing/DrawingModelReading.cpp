/*
 * Builds a drawing's model from a copied source, choosing the thread by the number of point rows.
 * Both routes run the same helper, but only the pool route also prepares the drawing points, while
 * a local event loop waits for it.
 */
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThreadPool>

#include "drawing/DrawingModelReading.h"

#include "drawing/ViewerLabelsAhead.h"
#include "drawing/WorkOffThread.h"

namespace {

ПрочитанныйЧертеж прочитать(const КопияИсточникаЧертежа& копия, const QString& ключВкладки,
                            const QString& подписьВкладки, int версияXML, bool точкиРисунка) {
    ПрочитанныйЧертеж прочитано{СобратьМодельЧертежа(копия, ключВкладки, подписьВкладки, версияXML), nullptr};
    if (точкиРисунка)
        прочитано.точкиРисунка = std::make_shared<const МассивТочек>(ТочкиРисунка(прочитано.модель.ТочкиЧертежа));
    return прочитано;
}

}  // namespace

ПрочитанныйЧертеж ПрочитатьЧертеж(КопияИсточникаЧертежа копия, const QString& ключВкладки,
                                  const QString& подписьВкладки, int версияXML) {
    if (копия.строкТочек() < kСтрокДляЧтенияВФоне)
        return прочитать(копия, ключВкладки, подписьВкладки, версияXML, false);
    // Shared ownership lets the task keep the tables alive without duplicating them whenever the
    // lambda is copied.
    auto работа = std::make_shared<const КопияИсточникаЧертежа>(std::move(копия));
    QFutureWatcher<ПрочитанныйЧертеж> наблюдатель;
    QEventLoop цикл;
    QObject::connect(&наблюдатель, &QFutureWatcherBase::finished, &цикл, &QEventLoop::quit);
    наблюдатель.setFuture(ВФоне<ПрочитанныйЧертеж>(*QThreadPool::globalInstance(), [работа, ключВкладки, подписьВкладки, версияXML] {
        return прочитать(*работа, ключВкладки, подписьВкладки, версияXML, true);
    }));
    // A reading that ends between this check and exec still quits the loop, because the watcher's
    // signal arrives as an event of this thread.
    if (!наблюдатель.isFinished())
        цикл.exec(QEventLoop::ExcludeUserInputEvents);
    // The reading's exception, if any, is thrown here.
    return наблюдатель.future().takeResult();
}
