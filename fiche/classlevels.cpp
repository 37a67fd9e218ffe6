/*
 * Keeps the thresholds of the mastery levels in QSettings and lets them be edited in a dialog.
 * Loading reads the keys that saving writes, and falls back to the defaults as a whole when a kept
 * value cannot be used. In the dialog the spin boxes are the state: a change in one of them runs
 * update, which reads them back through thresholds, checks them with IsValid and refreshes the OK
 * button and the text. The dialog does not write the settings itself, so the code that opens it
 * has to pass its thresholds to SaveThresholds.
 */
#include "classlevels.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velorim {

namespace {

QSettings ficheSettings()
{
    return QSettings(QStringLiteral("velorim"), QStringLiteral("velorim-fiche"));
}

const QString MinimumKey = QStringLiteral("niveaux/exercices-minimum");
// Entry i here, entry i of Graded and entry i of LevelThresholds::from belong together, so a
// change of order must be made in all three.
const std::array<QString, 3> FromKeys = {QStringLiteral("niveaux/fragile"),
                                         QStringLiteral("niveaux/satisfaisante"),
                                         QStringLiteral("niveaux/tres-bonne")};

// The levels whose least percent the teacher sets, in the order of LevelThresholds::from.
constexpr std::array<SkillLevel, 3> Graded = {SkillLevel::Fragile, SkillLevel::Satisfactory,
                                              SkillLevel::VeryGood};

} // namespace

LevelThresholds SavedThresholds()
{
    const QSettings settings = ficheSettings();
    LevelThresholds thresholds;
    bool ok = true;
    // A missing key leaves the default in place and does not count as a failure, so a partly kept
    // set is completed with defaults before it is checked as a whole.
    const auto read = [&](const QString &key, int &value) {
        if (!settings.contains(key))
            return;
        bool read = false;
        // A failed conversion writes 0 into the value, so the failure is carried in ok, and the &&
        // keeps a later good key from hiding it.
        value = settings.value(key).toInt(&read);
        ok = ok && read;
    };
    read(MinimumKey, thresholds.minimumExercises);
    for (std::size_t i = 0; i < FromKeys.size(); ++i)
        read(FromKeys[i], thresholds.from[i]);
    return ok && IsValid(thresholds) ? thresholds : LevelThresholds{};
}

void SaveThresholds(const LevelThresholds &thresholds)
{
    QSettings settings = ficheSettings();
    settings.setValue(MinimumKey, thresholds.minimumExercises);
    for (std::size_t i = 0; i < FromKeys.size(); ++i)
        settings.setValue(FromKeys[i], thresholds.from[i]);
}

LevelsDialog::LevelsDialog(QWidget *parent)
    : QDialog(parent), minimum(new QSpinBox(this)), spans(new QLabel(this)),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::RestoreDefaults,
                                   this))
{
    setObjectName(QStringLiteral("levelsDialog"));
    setWindowTitle(QStringLiteral("Niveaux de maîtrise"));
    auto *intro = new QLabel(QStringLiteral("Chaque compétence reçoit un niveau selon sa maîtrise, "
                                            "quand l'élève l'a travaillée dans assez d'exercices."),
                             this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);

    auto *form = new QFormLayout;
    minimum->setObjectName(QStringLiteral("minimumExercises"));
    minimum->setRange(1, MaxMinimumExercises);
    form->addRow(QStringLiteral("%1 avec moins de :").arg(InfoOf(SkillLevel::NotAssessed).text),
                 minimum);
    for (std::size_t i = 0; i < Graded.size(); ++i) {
        from[i] = new QSpinBox(this);
        from[i]->setObjectName(QStringLiteral("levelFrom%1").arg(InfoOf(Graded[i]).number));
        from[i]->setRange(1, 100);
        from[i]->setSuffix(QStringLiteral(" %"));
        form->addRow(QStringLiteral("%1 à partir de :").arg(InfoOf(Graded[i]).text), from[i]);
        // A new spin box holds 0, so setRange(1, 100) moves it to 1 and emits valueChanged;
        // connecting after that keeps update from running while later entries of from are still
        // null.
        connect(from[i], &QSpinBox::valueChanged, this, &LevelsDialog::update);
    }
    connect(minimum, &QSpinBox::valueChanged, this, &LevelsDialog::update);
    spans->setObjectName(QStringLiteral("levelSpans"));
    spans->setTextFormat(Qt::PlainText);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This button neither accepts nor rejects the dialog: it puts the defaults in the boxes, and
    // OK still has to be pressed.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { setThresholds({}); });
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(QStringLiteral("Par défaut"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(spans);
    layout->addWidget(buttons);
    setThresholds({});
}

void LevelsDialog::setThresholds(const LevelThresholds &thresholds)
{
    minimum->setValue(thresholds.minimumExercises);
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i]->setValue(thresholds.from[i]);
    // setValue emits nothing when the value stays the same, so this call makes sure that the text
    // and the OK button match the boxes in that case too.
    update();
}

LevelThresholds LevelsDialog::thresholds() const
{
    LevelThresholds shown;
    shown.minimumExercises = minimum->value();
    for (std::size_t i = 0; i < from.size(); ++i)
        shown.from[i] = from[i]->value();
    return shown;
}

// This hides QWidget::update: a call on a LevelsDialog refreshes its texts and the OK button
// instead of asking for a repaint.
void LevelsDialog::update()
{
    const LevelThresholds shown = thresholds();
    minimum->setSuffix(shown.minimumExercises > 1 ? QStringLiteral(" exercices")
                                                  : QStringLiteral(" exercice"));
    const bool usable = IsValid(shown);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(usable);
    if (!usable) {
        spans->setText(QStringLiteral("Chaque niveau doit commencer au-dessus du précédent."));
        return;
    }
    QStringList lines;
    for (const LevelInfo &level : Levels) {
        const QString span = LevelSpan(level.level, shown);
        lines << (level.number > 0 ? QStringLiteral("%1 – %2 : %3")
                                         .arg(QString::number(level.number), level.text, span)
                                   : QStringLiteral("%1 : %2").arg(level.text, span));
    }
    spans->setText(lines.join(u'\n'));
}

} // namespace velorim
