// Turning the addresses of a large document into links and back (AddHyperlinks, then RemoveHyperlinks),
// beside a plain pass that only splits the same text into words, in the same run. The conversion looks at
// every word once more than the split does and cuts the items at their links; it should cost at most
// 3 times the split, and a document twice as large about twice the time.
#include "dialogs/Hyperlinks.h"
#include "dialogs/LinkStyle.h"
#include "dialogs/LinkWords.h"

#include "BenchResult.h"
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

/// About `characters` characters of text in lines of some 70, with `links` addresses among the words,
/// written as the documents write them: bare, in brackets or quotation marks, before a comma or at the
/// end of a sentence.
QString Generate(qsizetype characters, int links) {
    static const QStringList words = {
        QStringLiteral("Правила"),  QStringLiteral("дорожного"),  QStringLiteral("движения"),
        QStringLiteral("водитель"), QStringLiteral("обязан"),     QStringLiteral("уступить"),
        QStringLiteral("дорогу"),   QStringLiteral("пешеходам,"), QStringLiteral("знак"),
        QStringLiteral("2.4."),     QStringLiteral("Readme.txt"), QStringLiteral("(пункт"),
        QStringLiteral("93.1)"),    QStringLiteral("\"Стоп\""),   QStringLiteral("и"),
        QStringLiteral("т.д."),
    };
    static const QStringList addresses = {
        QStringLiteral("http://www.velquor.by"),      QStringLiteral("(www.velquor.by/pdd/resp/)"),
        QStringLiteral("info@velquor.by,"),           QStringLiteral("\"https://vk.com/velquor.pdd\""),
        QStringLiteral("https://ok.ru/velquor.pdd."), QStringLiteral("ftp.velquor.by;"),
    };
    QString text;
    text.reserve(characters + 200);
    uint32_t seed = 2024;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    // A link every so many characters, so that the count comes out right for any size.
    const qsizetype gap = characters / links;
    qsizetype nextLink = gap / 2;
    int placed = 0;
    qsizetype lineStart = 0;
    while (text.size() < characters) {
        if (text.size() >= nextLink && placed < links) {
            text += addresses[qsizetype(next(uint32_t(addresses.size())))];
            ++placed;
            nextLink += gap;
        } else {
            text += words[qsizetype(next(uint32_t(words.size())))];
        }
        if (text.size() - lineStart > 70) {
            text += u'\n';
            lineStart = text.size();
        } else {
            text += u' ';
        }
    }
    return text;
}

/// The baseline: every item's text split into words at the same delimiters, and nothing else.
std::size_t SplitIntoWords(const TTextDocument& document, std::vector<QStringView>& words) {
    std::size_t total = 0;
    for (const TTextItem& item : document.Items()) {
        words.clear();
        const QStringView text(item.text);
        qsizetype p = 0;
        while (p < text.size()) {
            if (IsWordDelimiter(text[p].unicode())) {
                ++p;
                continue;
            }
            qsizetype end = p;
            while (end < text.size() && !IsWordDelimiter(text[end].unicode()))
                ++end;
            words.push_back(text.mid(p, end - p));
            p = end;
        }
        total += words.size();
    }
    return total;
}

int CountLinks(const TTextDocument& document) {
    return int(std::count_if(document.Items().begin(), document.Items().end(), [&](const TTextItem& item) {
        return item.IsText() && document.Styles().textStyles.at(std::size_t(item.styleNo)).hyperlink;
    }));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Result {
    double split = 0;
    double add = 0;
    double remove = 0;
    double convert = 0;
    qsizetype characters = 0;
    std::size_t items = 0;
    int links = 0;
    bool restored = false;
};

Result Measure(qsizetype characters, int links, int rounds) {
    TTextDocument document;
    const QString text = Generate(characters, links);
    document.AddTextLines(text, 0, 0);
    const std::vector<TTextItem> original = document.Items();
    const TLinkStyleChooser chooser = LinkStyleChooser(document.Styles());
    std::vector<QStringView> words;
    std::vector<double> split;
    std::vector<double> add;
    std::vector<double> remove;
    std::vector<double> convert;
    Result result;
    result.characters = text.size();
    result.restored = true;
    std::size_t sink = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        // The two kinds take turns in leading, so that neither always runs in the other's wake.
        const auto runSplit = [&] {
            timer.start();
            sink += SplitIntoWords(document, words);
            split.push_back(Milliseconds(timer));
        };
        const auto runConvert = [&] {
            timer.start();
            AddHyperlinks(document, chooser);
            const std::size_t linked = document.Items().size();
            const int found = CountLinks(document);
            const double added = Milliseconds(timer);
            timer.start();
            RemoveHyperlinks(document, chooser);
            const double removed = Milliseconds(timer);
            add.push_back(added);
            remove.push_back(removed);
            convert.push_back(added + removed);
            result.items = linked;
            result.links = found;
            result.restored = result.restored && document.Items() == original;
        };
        if (round % 2 == 0)
            runSplit(), runConvert();
        else
            runConvert(), runSplit();
    }
    result.split = Median(split);
    result.add = Median(add);
    result.remove = Median(remove);
    result.convert = Median(convert);
    if (sink == 0)
        result.restored = false;
    return result;
}

} // namespace

int main() {
    const int rounds = 21;
    const qsizetype size = 1'000'000;
    const int links = 20'000;
    const Result one = Measure(size, links, rounds);
    const Result two = Measure(2 * size, 2 * links, rounds);

    std::printf("median of %d rounds; the link counting between the two operations is not timed\n", rounds);
    for (const auto& [name, r] : {std::pair{"1 MB", one}, std::pair{"2 MB", two}}) {
        std::printf("%s document (%lld characters): %zu items once linked, %d links, items restored by the "
                    "removal: %s\n",
                    name, static_cast<long long>(r.characters), r.items, r.links, r.restored ? "yes" : "NO");
        std::printf("  splitting into words (baseline)        %8.2f ms\n", r.split);
        std::printf(
            "  AddHyperlinks + RemoveHyperlinks       %8.2f ms  %.2f x baseline  (add %.2f, remove %.2f)\n",
            r.convert, r.convert / r.split, r.add, r.remove);
    }
    const double ratio = one.convert / one.split;
    std::printf("conversion: %.2f x the split (target: at most 3)%s\n", ratio,
                ratio <= 3.0 ? "" : "  OVER TARGET");
    std::printf("twice the document: conversion %.2f x, split %.2f x the time (target: about 2)\n",
                two.convert / one.convert, two.split / one.split);
    PrintResult("documents: links made and removed against splitting into words", Figure(ratio, 2, " x"),
                "<= 3 x", ratio <= 3.0);
    const bool right = one.restored && two.restored && one.links == links && two.links == 2 * links;
    return right ? 0 : 1;
}
