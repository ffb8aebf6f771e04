/*
 * Expands one macro list twice, into a character constant per key and into an array of pointers to
 * those constants, so the two cannot drift apart. The constants suit the const char * overload of
 * QZSkinThemeManager::colorForName(), which remembers addresses: as inline variables they have one
 * address across the source files that include them, so each needs one entry there. The array has
 * to follow the constants, since its entries name them. Keys are case-sensitive:
 * kTheme_FundFlow_Bg and kTheme_FundFlow_bg are two separate keys.
 */
#pragma once

// The theme colour keys, one constant per key of the skin tables
// (resources/themes/Color_white.xml and Color_dark.xml). Code asks the skin
// manager by these names instead of typing the key out, so a misspelt key
// fails to compile instead of drawing black. Each constant's text is its own
// name, byte for byte.
//
// To add a key: add it to both skin tables and to the list below.
#define QZ_THEME_KEY_LIST(X) \
    X(kTheme_Deal_buyBg) \
    X(kTheme_Deal_sellBg) \
    X(kTheme_FastBar_Bg) \
    X(kTheme_FivBarChart_DBg) \
    X(kTheme_FivBarChart_ZBg) \
    X(kTheme_FundFlow_Bg) \
    X(kTheme_FundFlow_Line) \
    X(kTheme_FundFlow_bg) \
    X(kTheme_FundFlow_txt) \
    X(kTheme_FundInflow_Bg) \
    X(kTheme_FundInflow_Txt) \
    X(kTheme_FundOutOf_Bg) \
    X(kTheme_MainInflow_Bg) \
    X(kTheme_MainOutOf_Bg) \
    X(kTheme_Notes_Btn) \
    X(kTheme_Notes_borderColor) \
    X(kTheme_Notes_leftBg) \
    X(kTheme_Notes_line) \
    X(kTheme_Notes_listSelBg) \
    X(kTheme_Notes_rightBg) \
    X(kTheme_Notes_seachTxtBg) \
    X(kTheme_Notes_tipColor) \
    X(kTheme_StrategyCellBg_HK) \
    X(kTheme_StrategyCellBg_US) \
    X(kTheme_StrategyCellBg_Warrant) \
    X(kTheme_TextView_BgColor) \
    X(kTheme_barChart_stopBg) \
    X(kTheme_bgView) \
    X(kTheme_bottom_bar) \
    X(kTheme_btnc_R) \
    X(kTheme_btnc_countDown) \
    X(kTheme_btnc_dealBoard) \
    X(kTheme_btnc_dealTxt) \
    X(kTheme_btnc_down2) \
    X(kTheme_btnc_g) \
    X(kTheme_btnc_h) \
    X(kTheme_btnc_infTxt) \
    X(kTheme_btnc_l) \
    X(kTheme_btnc_over) \
    X(kTheme_btnc_refresh_over) \
    X(kTheme_btnc_sort) \
    X(kTheme_btnc_switchlv2_over) \
    X(kTheme_btnc_tabSelBg) \
    X(kTheme_buy_bg) \
    X(kTheme_calender_SelBg) \
    X(kTheme_calender_WeekTxt) \
    X(kTheme_deal_board) \
    X(kTheme_edit_bg) \
    X(kTheme_edit_cursor) \
    X(kTheme_entrust_tit) \
    X(kTheme_f_edit) \
    X(kTheme_f_fall_highlight) \
    X(kTheme_f_focus) \
    X(kTheme_f_high) \
    X(kTheme_f_inenable) \
    X(kTheme_f_main) \
    X(kTheme_f_refresh) \
    X(kTheme_f_rise_highlight) \
    X(kTheme_f_switchlv2) \
    X(kTheme_fall_highlight) \
    X(kTheme_fall_hl_end) \
    X(kTheme_gradient_begin) \
    X(kTheme_grid_bottomline) \
    X(kTheme_grid_item) \
    X(kTheme_grid_item_ex) \
    X(kTheme_grid_over) \
    X(kTheme_grid_selected) \
    X(kTheme_kindex_volv) \
    X(kTheme_kindexset_introduction_bg) \
    X(kTheme_kline_cross_bg) \
    X(kTheme_kline_subtitle_bg) \
    X(kTheme_kline_view_bg) \
    X(kTheme_kmain_bg) \
    X(kTheme_kmain_bg2) \
    X(kTheme_kmain_inenable) \
    X(kTheme_l_capitalLine) \
    X(kTheme_l_cross) \
    X(kTheme_l_curline) \
    X(kTheme_l_grid) \
    X(kTheme_l_kgrid_split) \
    X(kTheme_l_kline_average_price) \
    X(kTheme_l_kline_close) \
    X(kTheme_l_kmins_grid_v) \
    X(kTheme_l_main) \
    X(kTheme_l_vline) \
    X(kTheme_left_side_bar_bg) \
    X(kTheme_levelHoverBg_buy) \
    X(kTheme_levelHoverBg_sell) \
    X(kTheme_levelNumBg_buy_special) \
    X(kTheme_levelNumBg_sell_special) \
    X(kTheme_level_buy1_bg) \
    X(kTheme_level_buy_bg) \
    X(kTheme_level_sell1_bg) \
    X(kTheme_level_sell_bg) \
    X(kTheme_main_block_stop) \
    X(kTheme_main_fall) \
    X(kTheme_main_rise) \
    X(kTheme_main_stop) \
    X(kTheme_module_tit) \
    X(kTheme_pop_bg) \
    X(kTheme_pop_buy_header_bg) \
    X(kTheme_pop_sell_header_bg) \
    X(kTheme_pop_tit) \
    X(kTheme_rise_highlight) \
    X(kTheme_rise_hl_end) \
    X(kTheme_src_nor) \
    X(kTheme_src_over) \
    X(kTheme_statistical_bar) \
    X(kTheme_statistical_bg) \
    X(kTheme_t_buy) \
    X(kTheme_t_data) \
    X(kTheme_t_edit_def) \
    X(kTheme_t_err) \
    X(kTheme_t_explain) \
    X(kTheme_t_focus) \
    X(kTheme_t_focus1) \
    X(kTheme_t_focus2) \
    X(kTheme_t_gray) \
    X(kTheme_t_inNo) \
    X(kTheme_t_inenable) \
    X(kTheme_t_inverse) \
    X(kTheme_t_kinterval_item_bg) \
    X(kTheme_t_kinterval_item_dashline) \
    X(kTheme_t_kinterval_item_title) \
    X(kTheme_t_kinterval_item_value) \
    X(kTheme_t_kline_date) \
    X(kTheme_t_kmaxmin_price) \
    X(kTheme_t_kpop_title) \
    X(kTheme_t_ksidebar_value) \
    X(kTheme_t_left) \
    X(kTheme_t_left_focus) \
    X(kTheme_t_link) \
    X(kTheme_t_main) \
    X(kTheme_t_outNo) \
    X(kTheme_t_safe1) \
    X(kTheme_t_safe2) \
    X(kTheme_t_safe3) \
    X(kTheme_t_safe4) \
    X(kTheme_t_secondary) \
    X(kTheme_t_self_code) \
    X(kTheme_t_self_mod) \
    X(kTheme_t_sell) \
    X(kTheme_t_white) \
    X(kTheme_tit) \
    X(kTheme_trade_bg) \
    X(kTheme_trade_bg_shadow) \
    X(kTheme_trade_borderColor) \
    X(kTheme_trade_pwd_shadow) \
    X(kTheme_trade_txt_bg)

namespace qz {

// The # operator turns the argument into its own spelling, so X(kTheme_t_buy) defines an array
// kTheme_t_buy holding the text "kTheme_t_buy": 12 characters and the closing null, 13 bytes in
// all. As the text has to be a valid C++ identifier too, a key with a hyphen, a dot or a space
// cannot be listed. The semicolon belongs to this macro, which is why the line that applies it
// ends without one.
#define QZ_THEME_KEY_DEFINE(name) inline constexpr char name[] = #name;
// A name listed twice stops the build here as a redefinition, whereas a name absent from a skin
// table compiles and gives black at run time. The list holds no separators, because each expansion
// brings its own: a semicolon for the constants, a comma for the array. Each row of the list
// except the last must end in a backslash, so a key added at the very end needs one put on the row
// before it.
QZ_THEME_KEY_LIST(QZ_THEME_KEY_DEFINE)
#undef QZ_THEME_KEY_DEFINE

// Every key above, in the order of the list.
#define QZ_THEME_KEY_ENTRY(name) name,
inline constexpr const char *kAllThemeKeys[] = {QZ_THEME_KEY_LIST(QZ_THEME_KEY_ENTRY)};
#undef QZ_THEME_KEY_ENTRY

} // namespace qz
