/*
 * Checks how a language is picked from a file name, from the program line at the top of a script,
 * and from the word that an embedding uses. The tests walk tables of inputs and expected names,
 * and NameOf turns a null result into "none" so that hits and misses compare alike. The embedding
 * test compares syntax pointers instead of names, because two words may lead to one set of rules.
 */
#include <gtest/gtest.h>

#include "lang/LanguageDetect.h"

namespace {

std::string_view NameOf(const TLanguage* language) {
    return language ? language->Name : "none";
}

struct TNamed {
    const char* Text;
    const char* Language;
};

TEST(LanguageDetect, ByFileName) {
    // Case matters just where it tells two extensions apart: "SCRIPT.PY" is still python, while
    // "start.S" and "start.s" differ. A digit after the last dot may be a manual section, as in
    // "kvocount.1", or part of a version, as in "tool-3.2.2".
    const TNamed cases[] = {
        {"CMakeLists.txt", "cmake"},
        {"Makefile", "makefile"},
        {"Dockerfile", "dockerfile"},
        {"meson.build", "meson"},
        {"BUILD.bazel", "starlark"},
        {"notes.txt", "text"},
        {"script.py", "python"},
        {"SCRIPT.PY", "python"},
        {"start.S", "gnu-asm-cpp"},
        {"start.s", "gnu-asm"},
        {"x.hpp", "c++"},
        {"x.cc", "c++"},
        {"a.vcxproj.filters", "xml"},
        {"main.go", "go"},
        {"lib.rs", "rust"},
        {".bashrc", "bash"},
        {"kvocount.1", "troff"},
        {"tool-3.2.2", "none"},
        {"archive.tar.gz", "none"},
        {"README", "text"},
        {"noextension", "none"},
        {".hidden", "none"},
        {"x.", "none"},
        {"run.bat", "batch"},
        {"notebook.ipynb", "jupyter"},
        {"style.scss", "scss"},
    };
    for (const TNamed& c : cases)
        EXPECT_EQ(NameOf(LanguageOfFileName(c.Text)), c.Language) << c.Text;
}

TEST(LanguageDetect, ByFirstLine) {
    // Path and version tail are dropped, so "guile-3.0" gives scheme. After env, options and their
    // arguments are skipped: "-u HOME ruby" must give ruby.
    const TNamed cases[] = {
        {"#!/bin/sh", "sh"},
        {"#! /bin/bash -e", "bash"},
        {"#!/usr/bin/env python3.11", "python"},
        {"#!/usr/bin/env -S perl -w", "perl"},
        {"#!/usr/bin/perl5.36-x86_64-linux-gnu", "perl"},
        {"#!/usr/bin/make -f", "makefile"},
        {"#!/usr/local/bin/lua5.4", "lua"},
        {"#!/usr/bin/guile-3.0 -s", "scheme"},
        {"#!/usr/bin/env node\r", "javascript"},
        {"#!/usr/bin/env -u HOME ruby", "ruby"},
        {"# not a program line", "none"},
        {"#!/usr/bin/unknown-tool", "none"},
        {"#!/usr/bin/env", "none"},
        {"#!", "none"},
        {"", "none"},
    };
    for (const TNamed& c : cases)
        EXPECT_EQ(NameOf(LanguageOfFirstLine(c.Text)), c.Language) << c.Text;
}

// An embedding names a language by its name, an alias or an extension.
TEST(LanguageDetect, SyntaxOfAnEmbeddedPart) {
    const TNamed cases[] = {{"js", "javascript"}, {"Python", "python"}, {"ts", "typescript"},
                            {"c", "cpp"},         {"sh", "sh"},         {"shell", "sh"},
                            {"console", "bash"},  {"RUST", "rust"},     {"yml", "yaml"},
                            {"scss", "scss"},     {"c++", "c++"}};
    // The expected names must be real rows, as LanguageNamed's result is dereferenced at once.
    for (const TNamed& c : cases)
        EXPECT_EQ(SyntaxNamed(c.Text), LanguageNamed(c.Language)->Syntax) << c.Text;
    EXPECT_EQ(SyntaxNamed("no-such-language"), nullptr);
    EXPECT_EQ(SyntaxNamed(""), nullptr);
}

} // namespace
