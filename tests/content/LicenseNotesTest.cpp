#include "content/LicenseNotes.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>

TEST(LicenseNotes, ReadsPartsHoldersAndTexts)
{
    const std::string text = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                             "Upstream-Name: thing\n"
                             "\n"
                             "Files: *\n"
                             "Copyright:\n"
                             " 2001-2020 First Holder <a@b.c>\n"
                             " 2019 Second Holder\n"
                             "License: Zlib\n"
                             "\n"
                             "Files: extra/*\n"
                             "Copyright: 2005 Third Holder\n"
                             "License: Expat\n"
                             "\n"
                             "Files: debian/*\n"
                             "Copyright: 2020 Packager\n"
                             "License: GPL-2+\n"
                             "\n"
                             "License: Zlib\n"
                             " This software is provided as-is.\n"
                             " .\n"
                             " Permission is granted.\n";
    LicenseNotes::Component c = LicenseNotes::parse("thing", text);
    ASSERT_EQ(c.parts.size(), 2u) << "the packaging's own part is not in the game";
    EXPECT_EQ(c.parts[0].holders,
              (std::vector<std::string>{"2001-2020 First Holder <a@b.c>", "2019 Second Holder"}));
    EXPECT_EQ(c.parts[0].license, "Zlib");
    EXPECT_EQ(c.parts[1].holders, (std::vector<std::string>{"2005 Third Holder"}));
    ASSERT_NE(c.text_of("Zlib"), nullptr);
    // The text comes from the stanza that has a License field but no Files. Each line loses its
    // leading space, and a line with only a dot becomes an empty line, hence the two newlines in a
    // row.
    EXPECT_EQ(*c.text_of("Zlib"), "This software is provided as-is.\n\nPermission is granted.");
    EXPECT_FALSE(c.missing);
}

TEST(LicenseNotes, MissingFilesAreMarked)
{
    TempDir dir;
    dir.write("fmt.txt", "Files: *\nCopyright: 2012 Someone\nLicense: Expat\n");
    auto all = LicenseNotes::read_dir(dir.path());
    ASSERT_EQ(all.size(), LicenseNotes::shipped().size());
    // Only fmt.txt was written, so the entry named fmt must be the one not marked missing.
    for (const auto& c : all)
        EXPECT_EQ(c.missing, c.name != "fmt") << c.name;
    EXPECT_TRUE(LicenseNotes::parse("junk", "\x01\x02 nothing here").missing);
}
