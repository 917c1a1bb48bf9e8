#include "ui/calibration_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "ui/platform/error_report.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

const QString OtherModel = QStringLiteral(
    "Die Kennzahlen nach DIN 32645 gelten für die gewöhnliche Gerade (keine Gewichtung, mit Achsenabschnitt); "
    "die Ergebnisse sind unter einem anderen Modell berechnet.");
const QString PoorApproximation = QStringLiteral(
    "Der Vertrauensbereich ist die Näherung der Norm; bei g = %1 (ab 0,1) ist sie ungenau. Das genaue Intervall "
    "zeigt „Kennzahlen und Intervalle“ als x(y): Prognoseintervall.");

}  // namespace

CalibrationWindow::CalibrationWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      alpha_(new QComboBox(this)),
      k_(new QSpinBox(this)),
      m_(new QSpinBox(this)),
      blanks_(new QLineEdit(this)),
      stale_(new QLabel(QStringLiteral("veraltet"), this)),
      pages_(new QStackedWidget(this)),
      table_(new QTableWidget(0, 2, this)),
      note_(new QLabel(this)) {
    setObjectName(QStringLiteral("CalibrationWindow"));
    setWindowTitle(QStringLiteral("Kalibrierung"));
    table_->setObjectName(QStringLiteral("CalibrationTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setHorizontalHeaderLabels({QStringLiteral("Kennzahl"), QStringLiteral("Wert")});
    table_->setColumnWidth(0, 280);
    for (double alpha : engine::ErrorProbabilities)
        alpha_->addItem(QLocale().toString(alpha * 100, 'g', 3) + QStringLiteral(" %"), alpha);
    k_->setRange(1, 10);
    k_->setValue(3);
    m_->setRange(1, 100);
    m_->setValue(1);
    QPalette warning = stale_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    stale_->setPalette(warning);
    stale_->hide();
    note_->setWordWrap(true);
    note_->hide();
    auto* otherModel = new QLabel(OtherModel, this);
    otherModel->setObjectName(QStringLiteral("OtherModelNote"));
    otherModel->setWordWrap(true);
    otherModel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* figures = new QWidget(this);
    auto* figuresLayout = new QVBoxLayout(figures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->addWidget(table_);
    figuresLayout->addWidget(note_);
    pages_->addWidget(figures);
    pages_->addWidget(otherModel);

    auto* copy = new QPushButton(QStringLiteral("Kalibrierung k&opieren"), this);
    connect(copy, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { QApplication::clipboard()->setText(FiguresText()); }); });
    connect(alpha_, &QComboBox::currentIndexChanged, this, &CalibrationWindow::SettingsChanged);
    connect(k_, &QSpinBox::valueChanged, this, &CalibrationWindow::SettingsChanged);
    connect(m_, &QSpinBox::valueChanged, this, &CalibrationWindow::SettingsChanged);
    connect(blanks_, &QLineEdit::editingFinished, this, &CalibrationWindow::SettingsChanged);
    blanks_->setPlaceholderText(QStringLiteral("Antworten der Blindproben, durch „;“ getrennt"));
    blanks_->setToolTip(QStringLiteral(
        "Ab zwei Leerwerten die Nachweisgrenze nach der Leerwertmethode; aus einer Tabelle eingefügte Zeilen gelten "
        "als getrennt."));

    auto* settings = new QHBoxLayout;
    const auto labelled = [this, settings](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        field->setAccessibleName(QString(text).remove(u'&').remove(u':'));
        settings->addWidget(label);
        settings->addWidget(field);
    };
    labelled(QStringLiteral("&Irrtumswahrscheinlichkeit:"), alpha_);
    labelled(QStringLiteral("Ergebnisunsicherheit &k:"), k_);
    labelled(QStringLiteral("&Messungen je Probe:"), m_);
    settings->addWidget(stale_);
    settings->addStretch();
    settings->addWidget(copy);
    auto* blanksRow = new QHBoxLayout;
    auto* blanksLabel = new QLabel(QStringLiteral("&Leerwerte:"), this);
    blanksLabel->setBuddy(blanks_);
    blanks_->setAccessibleName(QStringLiteral("Leerwerte"));
    blanksRow->addWidget(blanksLabel);
    blanksRow->addWidget(blanks_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(blanksRow);
    layout->addWidget(pages_);
    resize(660, 560);
}

engine::CalibrationSettings CalibrationWindow::Settings() const {
    engine::CalibrationSettings settings{alpha_->currentData().toDouble(), static_cast<double>(k_->value()),
                                         m_->value(), {}};
    // A paste from a spreadsheet's column may arrive with its line breaks
    // made blanks in a one-line field: ";" and any white space divide.
    static const QRegularExpression dividers(QStringLiteral("[;\\s]+"));
    for (const QString& text : blanks_->text().split(dividers, Qt::SkipEmptyParts))
        if (!text.trimmed().isEmpty()) settings.blanks.push_back(text.trimmed().toStdString());
    return settings;
}

void CalibrationWindow::Show(const engine::StudentT& t, const engine::RegressionState& state,
                             const engine::ExactMoments& moments, std::optional<QString> yText) {
    if (!moments.model.IsDefault()) return ShowOtherModel();
    Clear();
    const std::optional<std::string> y = yText ? std::optional(yText->toStdString()) : std::nullopt;
    engine::CalibrationSettings settings = Settings();
    engine::CalibrationFigures figures;
    try {
        figures = engine::ComputeCalibration(t, state, moments, settings, y);
    } catch (const engine::EConvertError& error) {
        // A blank that is no number is named, and the other figures stand.
        platform::ReportError(platform::MessageOf(error));
        settings.blanks.clear();
        figures = engine::ComputeCalibration(t, state, moments, settings, y);
    }
    for (const engine::CalibrationRow& row : figures.rows) {
        const int at = table_->rowCount();
        table_->insertRow(at);
        table_->setItem(at, 0, new QTableWidgetItem(Text(row.name)));
        table_->setItem(at, 1, new QTableWidgetItem(Text(row.value)));
    }
    const QList<QTableWidgetItem*> interval = table_->findItems(QStringLiteral("Vertrauensbereich"), Qt::MatchExactly);
    if (yText && !interval.isEmpty()) {
        const int last = interval.front()->row();
        QString tip = QStringLiteral("für y = %1, als Mittel aus %2 Messung(en)").arg(*yText).arg(Settings().m);
        if (figures.approximationPoor) {
            const QString poor = PoorApproximation.arg(Text(*figures.g));
            tip += QStringLiteral("; ") + poor;
            note_->setText(poor);
            note_->show();
        }
        for (int column = 0; column < 2; ++column) table_->item(last, column)->setToolTip(tip);
    }
}

void CalibrationWindow::ShowOtherModel() {
    Clear();
    pages_->setCurrentIndex(1);
}

void CalibrationWindow::Clear() {
    table_->setRowCount(0);
    note_->hide();
    pages_->setCurrentIndex(0);
    SetStale(false);
}

void CalibrationWindow::SetStale(bool stale) {
    stale_->setVisible(stale);
    pages_->setEnabled(!stale);
}

QString CalibrationWindow::FiguresText() const {
    QStringList lines;
    for (int row = 0; row < table_->rowCount(); ++row)
        lines << table_->item(row, 0)->text() + u'\t' + table_->item(row, 1)->text();
    return lines.join(u'\n') + (lines.isEmpty() ? QString() : QStringLiteral("\n"));
}

QList<std::pair<QString, QString>> CalibrationWindow::Rows() const {
    QList<std::pair<QString, QString>> rows;
    if (pages_->currentIndex() != 0) return rows;
    for (int row = 0; row < table_->rowCount(); ++row) rows.append({table_->item(row, 0)->text(), table_->item(row, 1)->text()});
    return rows;
}

QString CalibrationWindow::SettingsLine() const {
    const engine::CalibrationSettings settings = Settings();
    QString line = QStringLiteral("Irrtumswahrscheinlichkeit α = %1, Ergebnisunsicherheit k = %2, Messungen je Probe m = %3")
                       .arg(alpha_->currentText())
                       .arg(k_->value())
                       .arg(m_->value());
    if (settings.blanks.size() >= 2) line += QStringLiteral(", %1 Leerwerte").arg(settings.blanks.size());
    return line;
}
