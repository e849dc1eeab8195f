#include "model/HelpTexts.h"

#include "model/DescriptionTables.h"
#include "model/SectionTable.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("    ");

// A help text with every further line indented by four blanks and without tabs.
QString indented(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), CRLF + Indent);
    text.remove(u'\t');
    return text;
}

QString sectionListing(const QString& section) {
    QString h;
    const int n = ЧислоПодсказок();
    for (int i = 0; i < n; ++i) {
        if (ПодскРаздел(i) != section)
            continue;
        const QString& key = ПодскИмя(i);
        const QString& text = ПодскТекст(i);
        if (key.isEmpty()) {
            if (!text.isEmpty())
                h += Indent + indented(text);
            continue;
        }
        if (!h.isEmpty())
            h += CRLF + CRLF;
        h += QStringLiteral("# ");
        const int d = НомерЗакладки(key);
        h += d >= 0 ? ЗаклНадпись(d) : QStringLiteral("Таблица: ") + ПодскНадписьТаблицы(i);
        h += CRLF + Indent + indented(text);
    }
    return h;
}

// The column record of the focused cell editor's column; -1 when none.
int focusedColumn(const ЗапросПодсказки& q) {
    if (q.FGIndex < 0 || q.столбец < 1)
        return -1;
    const QString& first = ЗаклПерваяГрафа(q.FGIndex % 1000);
    bool ok = false;
    const int c = first.toInt(&ok);
    if (!ok || c < 0)
        return -1;
    const int column = c + q.столбец - 1;
    return column < ЧислоГраф() ? column : -1;
}

}  // namespace

QString найтиПодсказку(const QString& ключ) {
    const int n = ЧислоПодсказок();
    for (int i = 0; i < n; ++i)
        if (ПодскИмя(i) == ключ)
            return ПодскТекст(i);
    return {};
}

QString ТекстПодсказкаНеНайдена() {
    return QStringLiteral("Подсказка не найдена.") + CRLF + CRLF +
           QStringLiteral("Техническая поддержка: support@tessera.example") + CRLF +
           QStringLiteral("Приобретение программы: sales@tessera.example");
}

std::optional<ТекстПанелиПодсказок> Подсказка(const ЗапросПодсказки& q) {
    if (!q.панельВключена || !q.окноЗагружено || !q.естьФокус)
        return std::nullopt;

    ТекстПанелиПодсказок result;
    const int s = НомерРаздела(q.ключРаздела);
    if (s >= 0)
        result.заголовок = ЗаголовокРаздела(s);

    // Without help texts the panel names what has the focus.
    const bool captionsOnly = ЧислоПодсказок() == 0;

    QString h;
    if (q.id == -3) {
        h = captionsOnly ? (s >= 0 ? ЗаголовокРаздела(s) : QString()) : sectionListing(q.ключРаздела);
    } else if (q.редакторЯчейки) {
        const int c = focusedColumn(q);
        if (c >= 0) {
            const QString title =
                QStringLiteral("Таблица: ") + ЗаклНадпись(q.FGIndex % 1000) + QStringLiteral(" - ") + ГрафНадпись(c);
            if (captionsOnly) {
                h = title;
            } else {
                const QString text = ГрафИмя(c).isEmpty() ? QString() : найтиПодсказку(ГрафИмя(c));
                if (!text.isEmpty())
                    h = title + CRLF + Indent + indented(text);
            }
        }
    } else if (q.id >= 0) {
        const int d = q.id % 1000;
        const QString caption = q.надписьПоля.isEmpty() ? ЗаклНадпись(d) : q.надписьПоля;
        if (captionsOnly) {
            h = caption;
        } else {
            // A record without a key (a caption, a separator) has no text of its own.
            const QString text = ЗаклИмя(d).isEmpty() ? QString() : найтиПодсказку(ЗаклИмя(d));
            if (!text.isEmpty())
                h = caption + CRLF + Indent + indented(text);
        }
    }

    result.текст = h.isEmpty() ? ТекстПодсказкаНеНайдена() : h;
    result.текст.remove(u'\t');
    return result;
}
