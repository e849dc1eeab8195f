/*
 * Reads the tips document into records and supplies the rules the tips window works by: shuffling,
 * paging, locating a link, judging its target and keeping the start-up setting. The functions hold
 * no state between calls; the list and the current index belong to the caller.
 */
#include <QFile>
#include <QUrl>

#include <cmath>

#include <pugixml.hpp>

#include "tips/Tips.h"

#include "xml/NodeHelpers.h"
#include "platform/SettingsStore.h"

namespace Советы {

namespace {

// A missing node yields an empty string, because pugixml's null handles answer with empty text
// instead of failing.
QString childText(const pugi::xml_node& tip, const char* path) {
    const pugi::xml_node node = НайтиУзелПоИмени(tip, QString::fromLatin1(path), 0);
    return QString::fromUtf8(node.text().get());
}

}  // namespace

QList<Совет> ПрочитатьСоветы(const QByteArray& xml) {
    QList<Совет> tips;
    pugi::xml_document document;
    if (!document.load_buffer(xml.constData(), size_t(xml.size())))
        return tips;
    for (const pugi::xpath_node& found : document.select_nodes("//tip")) {
        const pugi::xml_node tip = found.node();
        Совет record;
        record.текст = childText(tip, "tip/Text");
        if (childText(tip, "tip/HasHyperlink") == u"1") {
            record.ссылка = true;
            record.цель = childText(tip, "tip/Hyperlink");
            record.текстСсылки = childText(tip, "tip/HyperlinkText");
        }
        tips.append(record);
    }
    return tips;
}

QList<Совет> ВстроенныеСоветы() {
    QFile file(QStringLiteral(":/tips/tips.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ПрочитатьСоветы(file.readAll());
}

void Перемешать(QList<Совет>& советы, const std::function<double()>& random) {
    for (qsizetype i = советы.size() - 1; i >= 1; --i) {
        // The clamp holds the factor below 1 even if the generator returns 1.0 or more, and qMin
        // then keeps j under i whatever the rounding. With i = 3 and 0.5 the product is 1.5, so
        // records 3 and 1 change places.
        const double r = qBound(0.0, random(), std::nextafter(1.0, 0.0));
        const qsizetype j = qMin<qsizetype>(qsizetype(double(i) * r), i - 1);
        советы.swapItemsAt(i, j);
    }
}

// With four tips, 3 is followed by 0 and 0 is preceded by 3. An empty list gives 0.
int СледующийИндекс(int индекс, int число, bool вперед) {
    if (число <= 0)
        return 0;
    if (вперед)
        return индекс >= число - 1 ? 0 : индекс + 1;
    return индекс <= 0 ? число - 1 : индекс - 1;
}

qsizetype НачалоСсылки(const Совет& совет) {
    // An empty link text must be ruled out first, since indexOf() would find it at position 0.
    if (!совет.ссылка || совет.текстСсылки.isEmpty())
        return -1;
    return совет.текст.indexOf(совет.текстСсылки);
}

bool ЦельРазрешена(const QString& цель) {
    if (цель == ЦельРуководство)
        return true;
    const QUrl url(цель, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

bool ПоказыватьПриЗапуске() {
    return SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("ShowOnStart"), QStringLiteral("1")) ==
           u"1";
}

// The flag is the reverse of the stored value: true, meaning "do not show", writes "0".
void ЗаписатьПоказПриЗапуске(bool неПоказывать) {
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("ShowOnStart"),
                            неПоказывать ? QStringLiteral("0") : QStringLiteral("1"));
}

}  // namespace Советы
