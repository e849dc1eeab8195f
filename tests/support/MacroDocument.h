/*
 * Builds an ODF text package of four parts that together make one Basic macro reachable from the
 * document's load event. The listener in content.xml names Standard.Module1.Main inside the
 * document; script-lc.xml lists the library Standard, script-lb.xml lists its module Module1, and
 * Module1.xml holds the source with Sub Main. These names must agree in all the parts and in their
 * paths, or the event finds no macro to run. If the macro does run, it leaves a text file at the
 * marker path, which a test can look for.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/OdfPackage.h"

// A text document whose load event runs a Basic macro that writes the file `marker`: what a
// hostile document sent to an engineer would carry. `body` is the content of its
// office:text element (a paragraph unless given); the table namespace is declared.
inline bool writeMacroDocument(const QString& path, const QString& marker, const QByteArray& body = {}) {
    // The two inputs are inserted as they are, without escaping. The body must be well-formed XML
    // using the prefixes declared on the root element. The marker lands inside a quoted Basic
    // string within XML, so it must be a path without quotes, ampersands or angle brackets; an
    // absolute path avoids depending on the working directory of the program that opens the
    // document.
    OdfPackageWriter package(OdfPackageWriter::mediaTypeFor(QStringLiteral("odt")));
    package.addPart(
        QStringLiteral("content.xml"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:dom=\"http://www.w3.org/2001/xml-events\" "
            "office:version=\"1.3\"><office:scripts><office:event-listeners>"
            "<script:event-listener script:language=\"ooo:script\" script:event-name=\"dom:load\" "
            "xlink:href=\"vnd.sun.star.script:Standard.Module1.Main?language=Basic&amp;location=document\" "
            "xlink:type=\"simple\"/></office:event-listeners></office:scripts>"
            "<office:body><office:text>") +
            (body.isEmpty() ? QByteArrayLiteral("<text:p>Документ с макросом</text:p>") : body) +
            QByteArrayLiteral("</office:text></office:body></office:document-content>\n"));
    package.addPart(QStringLiteral("Basic/script-lc.xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<library:libraries xmlns:library=\"http://openoffice.org/2000/library\" "
                                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                                      "<library:library library:name=\"Standard\" library:link=\"false\"/>"
                                      "</library:libraries>\n"));
    package.addPart(QStringLiteral("Basic/Standard/script-lb.xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<library:library xmlns:library=\"http://openoffice.org/2000/library\" "
                                      "library:name=\"Standard\" library:readonly=\"false\" "
                                      "library:passwordprotected=\"false\">"
                                      "<library:element library:name=\"Module1\"/></library:library>\n"));
    package.addPart(QStringLiteral("Basic/Standard/Module1.xml"),
                    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<script:module xmlns:script=\"http://openoffice.org/2000/script\" "
                                   "script:name=\"Module1\" script:language=\"StarBasic\">Sub Main\n"
                                   "  Dim n As Integer\n  n = FreeFile\n  Open \"%1\" For Output As #n\n"
                                   "  Print #n, \"macro ran\"\n  Close #n\nEnd Sub\n</script:module>\n")
                        .arg(marker)
                        .toUtf8());
    // The caller should check this result: a missing marker file says something about macros only
    // if the document was really written.
    return package.write(path);
}
