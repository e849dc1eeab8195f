/*
 * Gathers a document's blocks in the order they are added and turns them into a package when it is
 * written. Adding only stores a block; content() and styles() build their XML from the stored
 * blocks at each call, as text or sheet by m_вид. Записать checks the extension against that kind
 * before building anything, then adds both parts and the frames' pictures.
 */
#include <QFileInfo>

#include <algorithm>

#include "print/OdfDocument.h"

#include "platform/OdfPackage.h"
#include "print/OdfSheetForm.h"
#include "print/OdfStyles.h"
#include "print/OdfTextForm.h"

ДокументODF::ДокументODF(Вид вид, РазметкаСтраницы страница) : m_вид(вид), m_страница(страница) {}

void ДокументODF::ДобавитьЗаголовок(const QString& текст, int уровень) {
    БлокДокументаODF b;
    b.вид = БлокДокументаODF::Вид::Заголовок;
    b.текст = текст;
    // A level out of range moves to the nearer end: 0 becomes 1, 7 becomes 3.
    b.уровень = std::clamp(уровень, 1, 3);
    m_блоки.append(b);
}

void ДокументODF::ДобавитьАбзац(const QString& текст) {
    БлокДокументаODF b;
    b.вид = БлокДокументаODF::Вид::Абзац;
    b.текст = текст;
    m_блоки.append(b);
}

void ДокументODF::ДобавитьТаблицу(const QStringList& шапка, const QList<QStringList>& строки,
                                 const QList<double>& ширины, bool вместе) {
    БлокДокументаODF b;
    b.вид = БлокДокументаODF::Вид::Таблица;
    b.шапка = шапка;
    b.строки = строки;
    b.ширины = ширины;
    b.вместе = вместе;
    m_блоки.append(b);
}

void ДокументODF::ДобавитьРамку(const РамкаДокумента& рамка) {
    БлокДокументаODF b;
    b.вид = БлокДокументаODF::Вид::Рамка;
    b.рамка = рамка;
    m_блоки.append(b);
}

QByteArray ДокументODF::content() const {
    return m_вид == Вид::Текст ? odf_write::textContent(m_блоки, m_страница)
                               : odf_write::sheetContent(m_блоки, m_страница);
}

QByteArray ДокументODF::styles() const {
    return odf_write::stylesPart(m_вид == Вид::Текст, m_страница, естьРамки(m_блоки));
}

QStringList ДокументODF::Замечания() const {
    QStringList замечания;
    // Runs the whole sheet layout for its remarks alone and drops the bytes. A sheet with frames
    // is not laid out on pages, so it has no remarks.
    if (m_вид == Вид::ЭлектроннаяТаблица && !естьРамки(m_блоки))
        odf_write::formSheetContent(m_блоки, m_страница, &замечания);
    return замечания;
}

bool ДокументODF::Записать(const QString& путь, QString* error) const {
    const QString extension = QFileInfo(путь).suffix().toLower();
    const bool spreadsheet = extension == QStringLiteral("ods") || extension == QStringLiteral("ots");
    const QString mediaType = OdfPackageWriter::mediaTypeFor(extension);
    if (mediaType.isEmpty() || spreadsheet != (m_вид == Вид::ЭлектроннаяТаблица)) {
        if (error)
            *error = QStringLiteral("Документ не может быть записан в файл \"%1\": расширение не подходит.")
                         .arg(QFileInfo(путь).fileName());
        return false;
    }
    OdfPackageWriter package(mediaType);
    package.addPart(QStringLiteral("content.xml"), content());
    package.addPart(QStringLiteral("styles.xml"), styles());
    // Counts every frame, text boxes too, as sheetFrames does when it numbers them in the content:
    // a text box followed by a picture gives picture2.png. Counting pictures alone would set the
    // two numberings apart.
    int frameNumber = 0;
    for (const БлокДокументаODF& b : m_блоки) {
        if (b.вид != БлокДокументаODF::Вид::Рамка)
            continue;
        if (!b.рамка.png.isEmpty())
            package.addPart(QStringLiteral("Pictures/picture%1.png").arg(frameNumber + 1), b.рамка.png,
                            QStringLiteral("image/png"));
        ++frameNumber;
    }
    return package.write(путь, error);
}
