#pragma once
// Test support of the import of another program's formula files: a builder of such files written by
// hand, record by record, with the shapes other writers produce and the damage files carry.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace foreign_formula_testing {

struct ForeignParam {
    std::string name;
    float minimum = 0;
    float maximum = 100;
    float value = 5;
};

struct ForeignRecord {
    int32_t type = 4;
    std::string name = "MA";
    std::vector<ForeignParam> params;
    // Bytes between the parameters and the anchor that the search passes over.
    std::string filler;
    std::string description = "均线";
    std::string source = "A:MA(CLOSE,N);";
    std::string notes = "用法";
    std::string wizard = "周期N";
    // Absent: the empty marker; else the group's name.
    bool hasGroup = true;
    std::string group = "均线组";
    // The description's length is the anchor's last word (the description must then be empty).
    bool shortAnchor = false;
    // The wizard block's first word; 9 in a well-formed record.
    int32_t wizardMarker = 9;
    // A group block whose length runs past the file.
    bool groupOverruns = false;
    // The stated parameter count; the number of params when negative.
    int32_t statedParams = -1;
};

class ForeignFileBuilder {
public:
    ForeignFileBuilder& Add(const ForeignRecord& record) {
        records_.push_back(Record(record));
        return *this;
    }
    // Raw bytes as one more record.
    ForeignFileBuilder& AddRaw(const std::string& bytes) {
        records_.push_back(bytes);
        return *this;
    }
    // The file: the head, a table whose entry i - 1 puts record i at 4 + entry, the records.
    std::string Build() const {
        const size_t count = records_.size();
        std::vector<size_t> starts;
        size_t at = 20 + 4 * count;
        for (const std::string& record : records_) {
            starts.push_back(at);
            at += record.size();
        }
        std::string out;
        Int(out, 0);
        Int(out, 0);
        Int(out, static_cast<int32_t>(count));
        out.append(8, '\0');
        for (size_t i = 0; i < count; ++i)
            Int(out, static_cast<int32_t>((i + 1 < count ? starts[i + 1] : at) - 4));
        for (const std::string& record : records_)
            out += record;
        return out;
    }

    static void Int(std::string& out, int32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }
    static void Float(std::string& out, float value) { out.append(reinterpret_cast<const char*>(&value), 4); }
    static void Counted(std::string& out, const std::string& text) {
        Int(out, static_cast<int32_t>(text.size()));
        out += text;
    }
    static void Fixed(std::string& out, const std::string& text, size_t width) {
        std::string field = text.substr(0, width);
        field.resize(width, '\0');
        out += field;
    }

    static std::string Record(const ForeignRecord& r) {
        std::string out;
        Int(out, 0);
        Int(out, r.type);
        Fixed(out, r.name, 18);
        Int(out, r.statedParams >= 0 ? r.statedParams : static_cast<int32_t>(r.params.size()));
        for (const ForeignParam& p : r.params) {
            Float(out, p.minimum);
            Float(out, p.maximum);
            Float(out, p.value);
            Int(out, 0);
            Fixed(out, p.name, 16);
        }
        out += r.filler;
        // Anchor: two numbers set.
        Int(out, 2);
        Float(out, 1.0f);
        Float(out, 2.5f);
        for (int i = 0; i < (r.shortAnchor ? 4 : 5); ++i)
            Float(out, 0.0f);
        Counted(out, r.shortAnchor ? std::string() : r.description);
        Counted(out, r.source);
        Counted(out, r.notes);
        Int(out, r.wizardMarker);
        out.append(5, '\0');
        Counted(out, r.wizard);
        if (r.groupOverruns) {
            Int(out, 1 << 20);
            out += r.group;
        } else if (r.hasGroup) {
            Counted(out, r.group);
        } else {
            Int(out, 0);
            Int(out, 8);
            Int(out, 784);
        }
        return out;
    }

private:
    std::vector<std::string> records_;
};

} // namespace foreign_formula_testing
