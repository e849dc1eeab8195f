/*
 * Makes the working folders and registers the plan file type, two independent start-up steps that
 * report no failure by exception or message of their own.
 */
#include "app/StartUp.h"

#include "app/Globals.h"

void СоздатьПапкиПрограммы() {
    for (const QString* name : {&ПапкаПланов, &ИменаПапок::Растры, &ПапкаДокументов, &ИменаПапок::Импорт,
                                &ИменаПапок::Экспорт, &ИменаПапок::Архив, &ПапкаПолученных}) {
        const QString path = Paths::join(ПапкаПрограммы(), *name);
        if (!ФайловаяСистема.folderExists(path))
            ФайловаяСистема.createFolder(path);
    }
}

РегистрацияТипаФайла ЗарегистрироватьТипПлана(const QString& program, const QByteArray& iconPng,
                                              const QString& dataHome) {
    try {
        return ЗарегистрироватьТипФайла(QStringLiteral(".vmr"), QStringLiteral("vmr"), НазваниеПрограммы, 0, program,
                                        iconPng, dataHome);
    } catch (...) {
        // Whatever the registration throws ends here, so start-up goes on with a result whose
        // first member is false.
        return {false, {}};
    }
}
