#include "kept_settings.h"

#include <QCoreApplication>
#include <QSettings>

void NameTheSettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("abakus"));
    QCoreApplication::setApplicationName(QStringLiteral("abakus"));
}

int KeptNumber(const QSettings &settings, const QString &key, int least, int most, int fallback)
{
    bool number = false;
    const int kept = settings.value(key).toString().toInt(&number);
    return number && kept >= least && kept <= most ? kept : fallback;
}

bool KeptFlag(const QSettings &settings, const QString &key, bool fallback)
{
    const QString kept = settings.value(key).toString();
    if (kept == QLatin1String("true"))
        return true;
    if (kept == QLatin1String("false"))
        return false;
    return fallback;
}

int KeptChoice(const QSettings &settings, const QString &key, const QStringList &choices,
               int fallback)
{
    const qsizetype kept = choices.indexOf(settings.value(key).toString());
    return kept >= 0 ? int(kept) : fallback;
}
