/*
 * Gives the address dialog an open classifier whatever the kind of file at the path. A refusal for
 * the path itself comes first, then an SQLite base is opened directly, and any other file goes
 * through its cached copy, which is rebuilt when it is not current. Each failure leaves through
 * one lambda that stores the reason, if the caller wants it, and returns false.
 */
#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include "address/widgets/KladrOpening.h"

#include "address/AddressClassifier.h"
#include "address/KladrConversion.h"
#include "address/KladrLocation.h"

bool ОткрытьКлассификаторАдреса(AddressClassifier& классификатор, const QString& путь, QWidget* окно,
                                QString* error) {
    const auto отказ = [&](const QString& текст) {
        if (error) *error = текст;
        return false;
    };
    if (const QString причинаОтказа = ПричинаНеоткрытияКладр(путь); !причинаОтказа.isEmpty())
        return отказ(причинаОтказа);
    if (ЭтоБазаSQLite(путь)) {
        if (классификатор.open(путь)) return true;
        return отказ(классификатор.error());
    }
    QString база;
    QString ошибка;
    if (KladrConversion::isCurrent(путь)) {
        база = KladrConversion::cachePath(путь);
    } else {
        // The range 0 to 0 gives a busy indicator without a percentage, since progress is reported
        // as rows read, with no total.
        QProgressDialog окноХода(QStringLiteral("Преобразование адресного классификатора \"%1\"...").arg(путь),
                                 QStringLiteral("Отмена"), 0, 0, окно);
        окноХода.setWindowTitle(QStringLiteral("Адресный классификатор"));
        окноХода.setWindowModality(Qt::WindowModal);
        окноХода.setMinimumDuration(0);
        окноХода.show();
        QApplication::processEvents();
        база = KladrConversion::convert(
            путь,
            [&](const QString& таблица, qint64 строк) {
                if (!таблица.isEmpty())
                    окноХода.setLabelText(QStringLiteral("Преобразование адресного классификатора: таблица %1, "
                                                         "прочитано строк: %2")
                                              .arg(таблица)
                                              .arg(строк));
                // The conversion runs on this thread, so without this call the window would not
                // repaint and a click on Cancel would not be noticed.
                QApplication::processEvents();
                return !окноХода.wasCanceled();
            },
            &ошибка);
    }
    // An empty path is how a failed or cancelled conversion shows itself; its reason is in ошибка.
    if (база.isEmpty()) return отказ(ошибка);
    if (!классификатор.open(база)) return отказ(классификатор.error());
    return true;
}
