#include "appearance.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QProxyStyle>
#include <QWidget>

namespace velorim {

namespace {

// The platform's style, with the tooltips' delays of the program.
class ToolTipStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return ToolTipWakeUpDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// \return the families that a font naming the family should name, the one to use first.
QStringList FamiliesFor(const QString &family)
{
    // The families that the form names, and the installed ones that stand in where they are
    // missing; decided once, from the families installed (their aliases do not count).
    static const QHash<QString, QStringList> standIns = [] {
        const QStringList installed = QFontDatabase::families();
        const std::pair<QString, QString> pairs[] = {
            {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")},
            {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
            {QStringLiteral("Symbol"), QStringLiteral("DejaVu Sans")}};
        QHash<QString, QStringList> chosen;
        for (const auto &[named, standIn] : pairs) {
            if (!installed.contains(named, Qt::CaseInsensitive) &&
                installed.contains(standIn, Qt::CaseInsensitive))
                chosen.insert(named, {standIn, named});
        }
        return chosen;
    }();
    return standIns.value(family, {family});
}

} // namespace

void UseInstalledFamilies(QWidget *widget)
{
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *w : widgets) {
        // A font set on a parent is inherited with its families.
        QFont font = w->font();
        if (!w->testAttribute(Qt::WA_SetFont) || font.families().size() != 1)
            continue;
        const QStringList families = FamiliesFor(font.family());
        if (families != font.families()) {
            font.setFamilies(families);
            w->setFont(font);
        }
    }
}

void InstallAppearance()
{
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Symbol"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"),
                                QStringLiteral("Arial Unicode MS")});
    QApplication::setStyle(new ToolTipStyle);
}

} // namespace velorim
