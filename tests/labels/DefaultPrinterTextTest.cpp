// TSPRN as a document: written here to a PDF file, since no default printer exists.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "LabelTestSupport.h"
#include "labels/FieldLayoutPort.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "labels/ui/DefaultPrinterText.h"

namespace {

int pages(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class DefaultPrinterTextTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
    QString pdf_ = dir_.filePath(QStringLiteral("tsprn.pdf"));
    labels::PrinterChannels channels_{std::make_shared<labels::DefaultPrinterText>(pdf_),
                                      QStringLiteral("/nonexistent/zelta.ini")};
};

TEST_F(DefaultPrinterTextTest, TemplateLabelIsOneDocument) {
    labels::EnviarParaImpressora(channels_, QStringLiteral("^XA\r\n^FDcarcaça^FS\r\n^XZ"),
                                 QStringLiteral("TSPRN"), false);
    const QByteArray pdf = fileBytes(pdf_);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    EXPECT_EQ(pages(pdf), 1);
}

TEST_F(DefaultPrinterTextTest, LongFieldLayoutStartsNewPages) {
    {
        labels::FieldLayoutPort port(channels_, QStringLiteral("TSPRN"));
        for (int i = 0; i < 400; ++i)
            port.writeLine(QStringLiteral("LINHA %1 TRASEIRO BANDA A").arg(i));
        port.close();
    }
    EXPECT_GE(pages(fileBytes(pdf_)), 2);
}

}  // namespace
