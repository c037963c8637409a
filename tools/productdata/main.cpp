// Writes the product data file that the menu reads at start-up. The build runs it to put the file into
// the ready program folder; the scrambling comes from the same code the menu reads with.
#include "startup/ProductData.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exit status is 0 once the file is written, 1 when ProductData::write returns false and 2 when a
// required option is missing or a stray word is left over.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the product data file of the Dravelon service menu into a folder."));
    parser.addHelpOption();
    // Declared by hand because it takes a value; the parser's own addVersionOption would claim the
    // same name for a flag that prints and exits.
    const QCommandLineOption version(
        QStringLiteral("version"), QStringLiteral("Installed version, e.g. 18.1.4."), QStringLiteral("TEXT"));
    const QCommandLineOption years(
        QStringLiteral("years"),
        QStringLiteral("Publication years, e.g. 2019-2020; exactly nine characters "
                       "make the last four the release year."),
        QStringLiteral("TEXT"));
    // This option and the two below carry a default, so parser.value returns that text when they
    // are left out.
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Folder to write into (default: here)."),
                                 QStringLiteral("FOLDER"), QStringLiteral("."));
    const QCommandLineOption product(QStringLiteral("product"),
                                     QStringLiteral("Product name (default: Dravelon)."),
                                     QStringLiteral("TEXT"), QStringLiteral("Dravelon"));
    const QCommandLineOption edition(QStringLiteral("edition"),
                                     QStringLiteral("Edition code (default: PDD-BY)."),
                                     QStringLiteral("TEXT"), QStringLiteral("PDD-BY"));
    parser.addOptions({version, years, out, product, edition});
    // Ends the program itself on --help, an unknown option or a missing value, so the lines below
    // see only a command line that parsed.
    parser.process(application);

    QTextStream err(stderr);
    // Stray words are refused because an unquoted blank splits a value: --product My Menu sets the
    // product to My and leaves Menu as a positional argument.
    if (!parser.isSet(version) || !parser.isSet(years) || !parser.positionalArguments().isEmpty()) {
        err << "usage: tavimor-productdata --version TEXT --years TEXT [--out FOLDER]\n";
        return 2;
    }

    ProductData::Contents contents;
    contents.installedVersion = parser.value(version);
    contents.publicationYears = parser.value(years);
    contents.productName = parser.value(product);
    contents.edition = parser.value(edition);
    QString error;
    if (!ProductData::write(parser.value(out), contents, &error)) {
        err << "tavimor-productdata: " << error << "\n";
        return 1;
    }
    return 0;
}
