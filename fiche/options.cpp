#include "options.h"

#include <QDateTime>

namespace velorim {

namespace {

const QString Program = QStringLiteral("velorim-fiche");

QString quoted(const QString &text)
{
    return QStringLiteral("« ") + text + QStringLiteral(" »");
}

} // namespace

ParsedOptions ParseFicheOptions(const QStringList &arguments)
{
    ParsedOptions parsed;
    FicheOptions &options = parsed.options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"-h" || argument == u"--help") {
            options.help = true;
            continue;
        }
        if (!argument.startsWith(u"--")) {
            parsed.error = QStringLiteral("argument inattendu %1 (voir %2 --help)")
                               .arg(quoted(argument), Program);
            return parsed;
        }
        QString name = argument;
        std::optional<QString> value;
        if (const qsizetype equals = argument.indexOf(u'='); equals >= 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        static const QStringList known = {QStringLiteral("--exercices"), QStringLiteral("--numero"),
                                          QStringLiteral("--types"), QStringLiteral("--sortie")};
        if (!known.contains(name)) {
            parsed.error =
                QStringLiteral("option inconnue %1 (voir %2 --help)").arg(quoted(name), Program);
            return parsed;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("l'option %1 attend une valeur").arg(name);
                return parsed;
            }
            value = arguments[++i];
        }

        if (name == u"--exercices") {
            bool ok = false;
            const int count = value->toInt(&ok);
            if (!ok || count < MinExercises || count > MaxExercises) {
                parsed.error = QStringLiteral("le nombre d'exercices doit être un entier de %1 à "
                                              "%2, pas %3")
                                   .arg(MinExercises)
                                   .arg(MaxExercises)
                                   .arg(quoted(*value));
                return parsed;
            }
            options.exercises = count;
        } else if (name == u"--numero") {
            bool ok = false;
            const qulonglong number = value->toULongLong(&ok);
            if (!ok || value->startsWith(u'+') || number > MaxSheetNumber) {
                parsed.error = QStringLiteral("le numéro de la fiche doit être un entier de 0 à "
                                              "%1, pas %2")
                                   .arg(MaxSheetNumber)
                                   .arg(quoted(*value));
                return parsed;
            }
            options.number = static_cast<quint32>(number);
        } else if (name == u"--types") {
            const std::optional<KindChoice> kinds = ParseKindChoice(*value);
            if (!kinds) {
                parsed.error =
                    QStringLiteral("types d'exercices inconnus %1 : choisissez parmi "
                                   "cos, sin, tan, angle, cote, séparés par des virgules")
                        .arg(quoted(*value));
                return parsed;
            }
            options.kinds = *kinds;
        } else {
            if (value->isEmpty()) {
                parsed.error = QStringLiteral("l'option --sortie attend un nom de fichier");
                return parsed;
            }
            options.output = *value;
        }
    }
    return parsed;
}

QString FicheHelp()
{
    return QStringLiteral(
        "Utilisation : velorim-fiche [options]\n"
        "\n"
        "Crée une fiche d'exercices de trigonométrie dans le triangle rectangle, au format PDF\n"
        "(A4), suivie de son corrigé. Sans option, ouvre la fenêtre de création de fiche.\n"
        "\n"
        "Options :\n"
        "  --exercices N     nombre d'exercices, de 1 à 40 (10 par défaut)\n"
        "  --numero N        numéro de la fiche, de 0 à 999999999 : le même numéro avec les\n"
        "                    mêmes options redonne la même fiche (par défaut, un numéro tiré\n"
        "                    de l'horloge, affiché à la création)\n"
        "  --types LISTE     types d'exercices, séparés par des virgules : cos, sin, tan (le\n"
        "                    rapport utilisé) et angle, cote (ce qui est cherché : un angle ou\n"
        "                    une longueur) ; un groupe absent de la liste est pris en entier\n"
        "                    (par défaut : tous les types)\n"
        "  --sortie FICHIER  fichier PDF à écrire (par défaut : fiche-NUMERO.pdf dans le\n"
        "                    dossier courant)\n"
        "  -h, --help        affiche cette aide\n"
        "\n"
        "Exemples :\n"
        "  velorim-fiche --exercices 12 --numero 2026 --sortie fiche.pdf\n"
        "  velorim-fiche --types tan,cote --sortie tangente.pdf\n");
}

quint32 ClockSheetNumber()
{
    return static_cast<quint32>(QDateTime::currentSecsSinceEpoch() % 1000000);
}

QString DefaultSheetFileName(quint32 number)
{
    return QStringLiteral("fiche-%1.pdf").arg(number);
}

} // namespace velorim
