/*
 * Turns the words typed after the program's name into a set of choices, or into one French
 * sentence saying what is wrong with them. The arguments are read once, from left to right; the
 * first mistake ends the reading and fills error, which stays empty on success. Conditions that
 * involve two options, except for mixing sheets with class results, wait until the loop is over,
 * so that the order of the options makes no difference. The other functions tell dropped reports
 * from options, hold the help text, and choose a sheet number and a file name when none is given.
 */
#include "options.h"

#include "sheetset.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace velorim {

namespace {

// The command's name as the error messages print it; the help text spells it out on its own.
const QString Program = QStringLiteral("velorim-fiche");

// The marks set a typed value off from the sentence around it, so that even an empty value can be
// seen in a message.
QString quoted(const QString &text)
{
    return QStringLiteral("« ") + text + QStringLiteral(" »");
}

// \return \a value as a whole number from \a least to \a most, or nothing.
std::optional<int> wholeNumber(const QString &value, int least, int most)
{
    // toInt clears ok for an empty text, for letters as in "12a" and for a number too large for an
    // int, so 3000000000 is refused through ok, before the range counts. The two bounds themselves
    // are accepted.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < least || number > most)
        return std::nullopt;
    return number;
}

// \return the sentence that says that \a what must be a whole number from \a least to \a most,
// not \a value.
QString notInRange(const QString &what, int least, int most, const QString &value)
{
    // Chained arg() calls fill the lowest marker still in the text, wherever it came from. The
    // typed value therefore goes in last: put in earlier, a value such as "%2" would itself be
    // replaced by one of the numbers.
    return QStringLiteral("%1 doit être un entier de %2 à %3, pas %4")
        .arg(what)
        .arg(least)
        .arg(most)
        .arg(quoted(value));
}

const QString PerPage = QStringLiteral("le nombre d'exercices par page");

// \return whether \a value is written as a printed sheet number: digits, a dash, digits.
bool isPrintedNumber(const QString &value)
{
    // Anchored, so the whole value must match: "2026-1234" and "2026 - 1234" do, "2026" and "-5"
    // do not. The middle character may be anything but a digit or a space, which covers the
    // various dashes; ReadSheetNumber then decides whether the number is a real one. Static, so
    // that the expression is built once.
    static const QRegularExpression printed(
        QRegularExpression::anchoredPattern(QStringLiteral("\\s*\\d+\\s*[^\\d\\s]\\s*\\d+\\s*")));
    return printed.match(value).hasMatch();
}

} // namespace

// A turn of the loop goes through its steps in this order: help, shape of the argument, name and
// value, known name, presence of the value, sheet or class, then the option itself. After an early
// return options holds what was read so far, so a caller has to look at error before using it. A
// repeated --sortie or --serie keeps the later value.
ParsedOptions ParseFicheOptions(const QStringList &arguments)
{
    ParsedOptions parsed;
    FicheOptions &options = parsed.options;
    // A printed number, which gives the count and the kinds; and whether they were given too.
    QString printed;
    bool countOrKindsGiven = false;
    // The first option of a sheet, and of the class's results.
    QString sheetOption, classOption;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Help is noted and the reading goes on, so --help followed by a mistake leaves both help
        // and error set; choosing between them is left to the caller.
        if (argument == u"-h" || argument == u"--help") {
            options.help = true;
            continue;
        }
        // Bare words and single-dash words other than -h stop here: "fiche.pdf" without --sortie
        // is refused, not taken as the output.
        if (!argument.startsWith(u"--")) {
            parsed.error = QStringLiteral("argument inattendu %1 (voir %2 --help)")
                               .arg(quoted(argument), Program);
            return parsed;
        }
        QString name = argument;
        std::optional<QString> value;
        // Split at the first equals sign, so that the value may hold others: "--sortie=a=b.pdf"
        // gives --sortie and "a=b.pdf". With "--sortie=" the value is present but empty; it is not
        // looked for in the next argument, and the option's own test refuses it below.
        if (const qsizetype equals = argument.indexOf(u'='); equals >= 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        // These lists decide both whether a name is known and which family it counts for, so a new
        // option has to be in one of them before a branch below can be reached for it.
        static const QStringList sheetOptions = {
            QStringLiteral("--exercices"), QStringLiteral("--numero"),
            QStringLiteral("--types"),     QStringLiteral("--sortie"),
            QStringLiteral("--par-page"),  QStringLiteral("--lignes"),
            QStringLiteral("--recto-verso"), QStringLiteral("--sans-corrige"),
            QStringLiteral("--serie"),     QStringLiteral("--eleves")};
        // The options that take no value.
        static const QStringList flags = {QStringLiteral("--lignes"),
                                          QStringLiteral("--recto-verso"),
                                          QStringLiteral("--sans-corrige")};
        static const QStringList classOptions = {
            QStringLiteral("--classe"), QStringLiteral("--csv"), QStringLiteral("--moodle"),
            QStringLiteral("--pdf"), QStringLiteral("--niveaux")};
        if (!sheetOptions.contains(name) && !classOptions.contains(name)) {
            parsed.error =
                QStringLiteral("option inconnue %1 (voir %2 --help)").arg(quoted(name), Program);
            return parsed;
        }
        // A flag must not swallow the argument after it, so it is handled apart from the options
        // with a value; "--lignes=oui" is an error.
        if (flags.contains(name)) {
            if (value) {
                parsed.error = QStringLiteral("l'option %1 ne prend pas de valeur").arg(name);
                return parsed;
            }
        } else if (!value) {
            // The value is the next argument, and the increment inside the brackets keeps the loop
            // from reading it again as an option. Past this point value is set for whatever is not
            // a flag, which the dereferences below count on.
            if (i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("l'option %1 attend une valeur").arg(name);
                return parsed;
            }
            value = arguments[++i];
        }

        // Keeps the first name seen in each family, for the message. With "--exercices 12 --classe
        // bilans" the second option finds both names filled, and the error quotes --exercices and
        // --classe.
        QString &first = sheetOptions.contains(name) ? sheetOption : classOption;
        if (first.isEmpty())
            first = name;
        if (!sheetOption.isEmpty() && !classOption.isEmpty()) {
            parsed.error = QStringLiteral("les options %1 et %2 ne vont pas ensemble : une fiche "
                                          "ou les résultats de la classe, pas les deux")
                               .arg(sheetOption, classOption);
            return parsed;
        }
        // No class option is a flag, so value is set here. The chain of tests picks the field to
        // write, and its last arm takes what is left, --niveaux; an option added to classOptions
        // needs a test of its own before that arm.
        if (classOptions.contains(name)) {
            if (value->isEmpty()) {
                parsed.error = QStringLiteral("l'option %1 attend un nom de %2")
                                   .arg(name, name == u"--classe" ? QStringLiteral("dossier")
                                                                  : QStringLiteral("fichier"));
                return parsed;
            }
            (name == u"--classe"   ? options.classFolder
             : name == u"--csv"    ? options.csvOutput
             : name == u"--moodle" ? options.moodleOutput
             : name == u"--pdf"    ? options.pdfOutput
                                   : options.levelsOutput) = *value;
            continue;
        }

        if (name == u"--lignes") {
            options.layout.ruled = true;
        } else if (name == u"--recto-verso") {
            options.layout.doubleSided = true;
        } else if (name == u"--sans-corrige") {
            options.withKey = false;
        } else if (name == u"--par-page") {
            // Checked against the layout once every option is read.
            const std::optional<int> perPage = wholeNumber(*value, MinPerPage, MaxCompactPerPage);
            if (!perPage) {
                parsed.error = notInRange(PerPage, MinPerPage, MaxCompactPerPage, *value);
                return parsed;
            }
            options.layout.perPage = *perPage;
        } else if (name == u"--serie") {
            // A refused value leaves sheets empty and returns at once, so a number found there
            // later lies between 1 and MaxSheetSet. Empty means that --serie was not given, which
            // is not the same as a series of 1.
            options.sheets = wholeNumber(*value, 1, MaxSheetSet);
            if (!options.sheets) {
                parsed.error = notInRange(QStringLiteral("le nombre de fiches de la série"), 1,
                                          MaxSheetSet, *value);
                return parsed;
            }
        } else if (name == u"--eleves") {
            if (value->isEmpty()) {
                parsed.error = QStringLiteral("l'option --eleves attend un nom de fichier");
                return parsed;
            }
            options.namesFile = *value;
        } else if (name == u"--exercices") {
            const std::optional<int> count = wholeNumber(*value, MinExercises, MaxExercises);
            if (!count) {
                parsed.error = notInRange(QStringLiteral("le nombre d'exercices"), MinExercises,
                                          MaxExercises, *value);
                return parsed;
            }
            options.exercises = *count;
            // Noted for the test after the loop, since the printed number may come before or after
            // this option.
            countOrKindsGiven = true;
        } else if (name == u"--numero" && isPrintedNumber(*value)) {
            // A printed number carries the sheet's recipe: number, count, kinds and drawing style
            // are taken from it together. When ReadSheetNumber cannot read it, the value is
            // refused instead of being tried as a plain number.
            const std::optional<SheetId> sheet = ReadSheetNumber(*value);
            if (!sheet) {
                parsed.error = QStringLiteral("%1 n'est pas un numéro imprimé sur une fiche : un "
                                              "chiffre est peut-être faux")
                                   .arg(quoted(*value));
                return parsed;
            }
            printed = *value;
            options.number = sheet->number;
            options.exercises = sheet->exercises;
            options.kinds = sheet->kinds;
            options.draws = sheet->draws;
        } else if (name == u"--numero") {
            bool ok = false;
            // Read on 64 bits so that the range test sees the real size: 4294967297 is refused,
            // where a cast without that test would turn it into 1. toULongLong accepts a leading
            // plus sign, hence the separate test for it.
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
            // Replaced only when the whole list was understood; one unknown word in it ends the
            // reading instead.
            options.kinds = *kinds;
            countOrKindsGiven = true;
        } else {
            // Names were checked against the lists above, so what remains here is --sortie. A
            // sheet option added to the list without a branch of its own would end up here and set
            // the output file.
            if (value->isEmpty()) {
                parsed.error = QStringLiteral("l'option --sortie attend un nom de fichier");
                return parsed;
            }
            options.output = *value;
        }
    }
    // An empty folder name was refused in the loop, so an empty classFolder means that --classe
    // was not given: "--csv classe.csv" alone stops here.
    if (!classOption.isEmpty() && options.classFolder.isEmpty()) {
        parsed.error = QStringLiteral("l'option %1 va avec --classe DOSSIER").arg(classOption);
        return parsed;
    }
    // Reading the reports writes nothing by itself, so a folder without an output file is refused.
    if (!options.classFolder.isEmpty() && options.csvOutput.isEmpty() &&
        options.moodleOutput.isEmpty() && options.pdfOutput.isEmpty() &&
        options.levelsOutput.isEmpty()) {
        parsed.error = QStringLiteral("l'option --classe demande au moins un fichier à écrire : "
                                      "--csv, --moodle, --pdf ou --niveaux FICHIER");
        return parsed;
    }
    // Tested after the loop because --lignes lowers the limit and may follow --par-page:
    // "--par-page 4 --lignes" passes the loop and is refused here, as a ruled page takes 2
    // exercises at most.
    if (options.layout.perPage > options.layout.maxPerPage()) {
        parsed.error = QStringLiteral("avec --lignes, une page tient %1 exercices au plus, pas %2")
                           .arg(MaxRuledPerPage)
                           .arg(options.layout.perPage);
        return parsed;
    }
    // The count and the kinds are part of the printed number, so other ones would give a sheet
    // that no longer matches it. "--numero 2026-1234 --exercices 5" is refused in both orders.
    if (!printed.isEmpty() && countOrKindsGiven) {
        parsed.error = QStringLiteral("le numéro %1 donne déjà le nombre et les types des "
                                      "exercices : retirez --exercices et --types")
                           .arg(quoted(printed));
    }
    return parsed;
}

// The test for an empty list is needed because all_of is true of an empty range. One missing path,
// or one word with a leading dash, makes the whole list count as options: main then hands it to
// ParseFicheOptions, which reports the first word it cannot take. Relative paths are looked up
// from the current folder.
bool NamesReports(const QStringList &arguments)
{
    return !arguments.isEmpty() &&
           std::all_of(arguments.begin(), arguments.end(), [](const QString &argument) {
               return !argument.startsWith(u'-') && QFileInfo::exists(argument);
           });
}

// One literal with nothing filled in: the limits and defaults quoted in it, such as 1 to 40
// exercises or 1 to 200 sheets, are plain text. A change to MaxExercises, MaxSheetSet, the page
// limits or an option's name has to be made here as well.
QString FicheHelp()
{
    return QStringLiteral(
        "Utilisation : velorim-fiche [options]\n"
        "              velorim-fiche --classe DOSSIER [--csv FICHIER] [--moodle FICHIER]\n"
        "                            [--pdf FICHIER] [--niveaux FICHIER]\n"
        "              velorim-fiche BILAN_OU_DOSSIER... (ouvre la fenêtre sur ces bilans)\n"
        "\n"
        "Crée une fiche d'exercices de trigonométrie dans le triangle rectangle, au format PDF\n"
        "(A4), et son corrigé dans un fichier à part, ou une série de fiches différentes, une\n"
        "par élève ; ou lit les bilans des élèves. Sans option, ouvre la fenêtre du professeur :\n"
        "fiches d'exercices et résultats de la classe.\n"
        "\n"
        "Options :\n"
        "  --exercices N     nombre d'exercices, de 1 à 40 (10 par défaut)\n"
        "  --numero N        numéro de la fiche, de 0 à 999999999 : le même numéro avec les\n"
        "                    mêmes options redonne la même fiche (par défaut, un numéro tiré\n"
        "                    de l'horloge, affiché à la création) ; ou le numéro complet\n"
        "                    imprimé sur une fiche, comme 2026-1234, qui redonne cette fiche\n"
        "                    avec son nombre d'exercices et ses types\n"
        "  --types LISTE     types d'exercices, séparés par des virgules : cos, sin, tan (le\n"
        "                    rapport utilisé) et angle, cote (ce qui est cherché : un angle ou\n"
        "                    une longueur) ; un groupe absent de la liste est pris en entier\n"
        "                    (par défaut : tous les types)\n"
        "  --sortie FICHIER  fichier PDF des fiches (par défaut : fiche-NUMERO.pdf, ou\n"
        "                    fiches-NUMERO.pdf pour une série, dans le dossier courant) ; le\n"
        "                    corrigé est écrit à côté, dans FICHIER-corrige.pdf\n"
        "  --sans-corrige    n'écrit pas le corrigé\n"
        "  --par-page N      exercices par page, de 1 à 6 (4 par défaut ; avec --lignes, 1 ou 2,\n"
        "                    2 par défaut) ; l'élève rédige sur sa copie\n"
        "  --lignes          des lignes pour rédiger sous chaque exercice, sur la fiche\n"
        "  --recto-verso     chaque fiche sur un nombre pair de pages (une page blanche au\n"
        "                    besoin), pour que deux fiches ne partagent jamais une feuille\n"
        "  --serie N         N fiches différentes, de 1 à 200, une par élève, numérotées à\n"
        "                    partir du numéro de la fiche, dans un seul PDF, et leurs corrigés\n"
        "                    dans le même ordre ; chaque élève vérifie sa fiche dans Velorim\n"
        "                    avec le numéro imprimé dessus\n"
        "  --eleves FICHIER  une fiche par élève de la liste, avec son nom : un fichier texte\n"
        "                    ou CSV (UTF-8, ou Windows-1252 comme Excel l'enregistre), un\n"
        "                    élève par ligne ; sous une ligne de titres (« Nom;Prénom;Classe »),\n"
        "                    le nom est fait des seules colonnes du nom, la classe remplit\n"
        "                    « Classe : » si elle est la même pour tous, et les autres colonnes\n"
        "                    sont ignorées ; une colonne de dates ou de nombres n'est jamais un nom\n"
        "  -h, --help        affiche cette aide\n"
        "\n"
        "Résultats de la classe, à partir des bilans des élèves (« Exporter mon bilan… »\n"
        "dans Velorim) :\n"
        "  --classe DOSSIER  lit les bilans rangés dans le dossier ; les fichiers qui ne sont\n"
        "                    pas des bilans lisibles sont mis de côté, avec la raison\n"
        "  --csv FICHIER     écrit le tableau de la classe en CSV pour LibreOffice Calc et\n"
        "                    Excel : séparateur « ; », virgule décimale, UTF-8 ; avec le niveau\n"
        "                    de chaque compétence, de 1 à 4, et ses mots\n"
        "  --moodle FICHIER  écrit le fichier CSV de l'import de notes de Moodle (Éléa) : une\n"
        "                    colonne « identifiant » (celui que l'élève a donné, à associer au\n"
        "                    nom d'utilisateur ou au numéro d'identification), une note de 0 à\n"
        "                    100 par compétence, avec un point décimal, « - » si la compétence\n"
        "                    n'est pas évaluée ; les élèves sans identifiant sont nommés à part\n"
        "  --pdf FICHIER     écrit la synthèse de la classe en PDF, 40 élèves par page\n"
        "  --niveaux FICHIER écrit la fiche des niveaux en PDF, à reporter à la main dans le\n"
        "                    logiciel de l'établissement : chaque élève par ordre alphabétique,\n"
        "                    son niveau de 1 à 4 par compétence, 35 élèves par page\n"
        "  Les niveaux : Maîtrise insuffisante (1), fragile (2), satisfaisante (3), Très bonne\n"
        "  maîtrise (4, qui demande aussi 6 exercices au moins sur 2 jours), Non évalué sous un\n"
        "  minimum d'exercices ; leurs seuils se règlent dans la fenêtre (bouton « Niveaux… »)\n"
        "  et valent aussi ici, comme les identifiants corrigés dans la fenêtre.\n"
        "\n"
        "Exemples :\n"
        "  velorim-fiche --exercices 12 --numero 2026 --sortie fiche.pdf\n"
        "  velorim-fiche --exercices 12 --serie 30 --recto-verso --sortie 3eB.pdf\n"
        "  velorim-fiche --exercices 12 --eleves 3eB.csv --sortie 3eB.pdf\n"
        "  velorim-fiche --types tan,cote --sortie tangente.pdf\n"
        "  velorim-fiche --classe bilans --csv classe.csv --pdf classe.pdf\n"
        "  velorim-fiche --classe bilans --moodle moodle.csv --niveaux niveaux.pdf\n"
        "\n"
        "Codes de retour : 0 si tout est écrit, 1 si une option est fausse, 2 si un fichier ne\n"
        "peut pas être écrit.\n");
}

// The remainder keeps the last six digits of the seconds since 1970, so the result lies between 0
// and 999999: 1700000123 gives 123. Two calls within the same second give the same number, and the
// numbers come round again after a million seconds, about eleven and a half days.
quint32 ClockSheetNumber()
{
    return static_cast<quint32>(QDateTime::currentSecsSinceEpoch() % 1000000);
}

// The count changes the prefix and nothing else: from 2026-1234, a set of 30 is offered as
// fiches-2026-1234.pdf and a single sheet as fiche-2026-1234.pdf.
QString DefaultSheetFileName(const SheetId &sheet, int sheets)
{
    return (sheets > 1 ? QStringLiteral("fiches-%1.pdf") : QStringLiteral("fiche-%1.pdf"))
        .arg(SheetNumberText(sheet));
}

} // namespace velorim
