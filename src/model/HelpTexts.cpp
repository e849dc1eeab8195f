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

// The title alone when the panel shows captions only; otherwise the title and the indented
// help text of the key, or nothing when the key (or a record without a key, as a caption or a
// separator) has no text.
QString titledText(const QString& title, const QString& key, bool captionsOnly) {
    if (captionsOnly)
        return title;
    const QString text = key.isEmpty() ? QString() : найтиПодсказку(key);
    return text.isEmpty() ? QString() : title + CRLF + Indent + indented(text);
}

}  // namespace

QString найтиПодсказку(const QString& ключ) {
    const int i = НомерПодсказки(ключ);
    return i < 0 ? QString() : ПодскТекст(i);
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
            h = titledText(title, ГрафИмя(c), captionsOnly);
        }
    } else if (q.id >= 0) {
        const int d = q.id % 1000;
        const QString caption = q.надписьПоля.isEmpty() ? ЗаклНадпись(d) : q.надписьПоля;
        h = titledText(caption, ЗаклИмя(d), captionsOnly);
    }

    result.текст = h.isEmpty() ? ТекстПодсказкаНеНайдена() : h;
    result.текст.remove(u'\t');
    return result;
}
