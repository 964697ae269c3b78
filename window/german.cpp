/*
 * Hands Qt's German catalogue to the application, which owns the translator; where loading fails,
 * the translator is deleted and nothing is installed.
 */
#include "german.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool SpeakGerman(QCoreApplication &application)
{
    auto *catalogue = new QTranslator(&application);
    if (!catalogue->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return false;
    }
    return QCoreApplication::installTranslator(catalogue);
}
