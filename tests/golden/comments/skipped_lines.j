library Utils /* a block comment
   spanning lines with code words: function endfunction endif
*/
function A takes nothing returns nothing
endfunction
scope S // a line comment on a skipped line
endscope
