/*
 * Finds the picture file named by a plan's field for a section and instance, checks it, and
 * returns its bytes, format and pixel size. The field's name leads to its number, the number to
 * the stored value, and the value to a path. Each refusal is reported on the status line, and for
 * a missing or unreadable file also in a message box. A separate function computes where a picture
 * goes in its frame.
 */
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "print/DocumentPictures.h"

#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

QRectF ВписатьРисунок(const РамкаРисунка& р, double pw, double ph, bool точно) {
    if (точно)
        return {р.слева, р.сверху, р.ширина, р.высота};
    const double fw = р.ширина;
    const double fh = р.высота;
    // The frame is relatively wider than the picture, so height decides. A 400×400 picture in a
    // 200×100 frame becomes 100 wide and is moved right by (200 − 100) / 2 = 50.
    if (fh / fw < ph / pw) {
        const double width = fh * pw / ph;
        return {р.слева + (fw - width) / 2, р.сверху, width, fh};
    }
    const double height = fw * ph / pw;
    return {р.слева, р.сверху + (fh - height) / 2, fw, height};
}

QString ПолеРисунка(int раздел, const QString& словоРамки) {
    return QStringLiteral("КР") + РазделКлюч(раздел) + (словоРамки.isEmpty() ? QStringLiteral("Чертеж") : словоРамки);
}

QString ПутьРисункаПоля(const QString& значение) {
    return Paths::resolveStoredPath(значение.trimmed(), Paths::inDataRoot(ИменаПапок::Растры));
}

ГотовыйРисунок ПрочитатьГотовыйРисунок(const PlanDocument& план, PlanDescriptions& описания, int раздел, int экземпляр,
                                       const QString& словоРамки, const РамкаРисунка& рамка) {
    ГотовыйРисунок r;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(рамка.ширина > 0) || !(рамка.высота > 0)) {
        statusSink().showStatus(РамкаНулевая);
        r.итог = ГотовыйРисунок::Итог::Отказ;
        return r;
    }
    const int поле = описания.НомерЗакладки(ПолеРисунка(раздел, словоРамки));
    // No such field: the result goes back with its initial outcome and no message.
    if (поле < 0)
        return r;
    const QString значение = план.value(НомерЭлемента(std::max(экземпляр, 1), поле));
    if (значение.trimmed().isEmpty()) {
        r.итог = ГотовыйРисунок::Итог::Пусто;
        return r;
    }
    r.путь = ПутьРисункаПоля(значение);
    // Set ahead of the checks, so each early return below already means refusal.
    r.итог = ГотовыйРисунок::Итог::Отказ;
    if (!QFileInfo(r.путь).isFile()) {
        statusSink().showStatus(ФайлРисункаНеНайден);
        prompter().message(QStringLiteral("Изображение не будет вставлено в документ, т.к. файл не найден: ") + r.путь,
                           MessageButtons::Ok, MessageIcon::Warning);
        return r;
    }
    QFile file(r.путь);
    // A picture file larger than this is no drawing of a section.
    constexpr qint64 kLargest = 256 * 1024 * 1024;
    QByteArray bytes;
    // A file over the limit is not read at all. It leaves the bytes empty and is reported like one
    // that could not be opened.
    if (file.size() <= kLargest && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const QByteArray format = reader.format().toLower();
    if (bytes.isEmpty() || format.isEmpty() || !reader.canRead()) {
        statusSink().showStatus(НеверныйФорматРисунка);
        prompter().message(QStringLiteral("Произошла ошибка вставки изображения в документ из файла: ") + r.путь +
                               QStringLiteral(". Возможно, такой формат изображения не поддерживается: ") +
                               QFileInfo(r.путь).suffix().toUpper() + QStringLiteral(". Ошибка: ") +
                               (bytes.isEmpty() ? QStringLiteral("файл не прочитан") : reader.errorString()),
                           MessageButtons::Ok, MessageIcon::Warning);
        return r;
    }
    if (size.width() <= 0 || size.height() <= 0) {
        statusSink().showStatus(РазмерРисункаНулевой);
        return r;
    }
    r.итог = ГотовыйРисунок::Итог::Готов;
    r.данные = bytes;
    // The extension follows the detected format, not the file's name, and "jpg" is normalised to
    // "jpeg".
    r.расширение = QString::fromLatin1(format == "jpg" ? QByteArray("jpeg") : format);
    r.ширина = size.width();
    r.высота = size.height();
    return r;
}
