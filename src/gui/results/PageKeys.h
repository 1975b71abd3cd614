#pragma once
// Keyboard paging for a notebook: Ctrl+Page Down and Ctrl+Tab show the next page, Ctrl+Page Up
// and Ctrl+Shift+Tab the previous one, from anywhere inside the notebook (the innermost notebook
// takes the key).
class wxNotebook;

namespace qvpages {

void bindPageKeys(wxNotebook& notebook);

} // namespace qvpages
