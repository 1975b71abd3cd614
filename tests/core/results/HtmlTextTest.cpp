/*
 * Checks the two escapers on plain, mixed and empty text: htmlEscape turns &, <, >, ' and " into
 * entities, while escapeAngles escapes only < and >.
 */
#include "results/HtmlText.h"

#include <gtest/gtest.h>

TEST(HtmlText, EscapesNamesAndRuleTexts) {
    struct Case { const char* text; const char* escaped; const char* angles; };
    const Case cases[] = {
        {"General Electric", "General Electric", "General Electric"},
        {"AT&T <Pref>", "AT&amp;T &lt;Pref&gt;", "AT&T &lt;Pref&gt;"},
        {"O'Neil \"Q\"", "O&#39;Neil &quot;Q&quot;", "O'Neil \"Q\""},
        {"a < b > c", "a &lt; b &gt; c", "a &lt; b &gt; c"},
        {"", "", ""},
    };
    // Empty text must stay empty in both.
    for (const auto& c : cases) {
        EXPECT_EQ(results::htmlEscape(c.text), c.escaped) << c.text;
        EXPECT_EQ(results::escapeAngles(c.text), c.angles) << c.text;
    }
}
