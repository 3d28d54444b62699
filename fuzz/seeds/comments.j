// comment only
/* block ]] with brackets */
////
//
