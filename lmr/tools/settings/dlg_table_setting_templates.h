#pragma once
// Makes sure the templates of the column dialog's modes are registered before it opens.
void RegisterTableSettingTemplates();
