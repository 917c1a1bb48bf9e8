#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace platform {

// The texts of a two-column string grid. Row 0 is the fixed header row and is
// shown as the horizontal header; model row r is grid row r + 1. Texts of rows
// cut off by a smaller row count are kept for when it grows again, and so is
// whether a row is left out of the fit: such a row keeps its texts, can be
// edited, and says "ausgeschlossen" to a screen reader.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 2;
    // data() of a cell in a row left out: true.
    static constexpr int ExcludedRole = Qt::UserRole + 1;

    explicit StringGridModel(int rowCount, QObject* parent = nullptr);

    // Grid addressing: column 0 or 1, row 0 (header) to RowCount() - 1.
    // A cell never written reads as the empty text.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    int RowCount() const { return rowCount_; }
    // The rows that may hold a text, the header and those beyond the row
    // count included.
    int StoredRowCount() const { return static_cast<int>(texts_.size()); }
    void SetRowCount(int rowCount);

    bool Excluded(int row) const;
    // Marks rows (1 and up) left out or taken in, all at once: one change of
    // the rows' look and one ExclusionChanged, however many rows.
    void SetExcluded(const std::vector<std::pair<int, bool>>& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Rows were left out of the fit or taken into it again.
    void ExclusionChanged();

private:
    int rowCount_;
    std::vector<std::array<QString, Columns>> texts_;  // grows, never shrinks
    std::vector<bool> excluded_;                       // beside texts_
};

}  // namespace platform
