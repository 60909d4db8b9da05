#include "scripthost/reference_texts.h"

namespace numora {

const std::string_view kFunctionRecordsText = R"(
@	$sin$	$正弦$	$sin(x)：x的正弦，x以弧度计。$	@
@	$cos$	$余弦$	$cos(x)：x的余弦，x以弧度计。$	@
@	$tan$	$正切$	$tan(x)：x的正切，x以弧度计。$	@
@	$asin$	$反正弦$	$asin(x)：x的反正弦，-1<=x<=1，结果在-π/2到π/2之间。$	@
@	$acos$	$反余弦$	$acos(x)：x的反余弦，-1<=x<=1，结果在0到π之间。$	@
@	$atan$	$反正切$	$atan(x)：x的反正切，结果在-π/2到π/2之间。$	@
@	$atan2$	$两个参数的反正切$	$atan2(y,x)：点(x,y)的辐角，结果在-π到π之间。$	@
@	$sinh$	$双曲正弦$	$sinh(x)：x的双曲正弦。$	@
@	$cosh$	$双曲余弦$	$cosh(x)：x的双曲余弦。$	@
@	$tanh$	$双曲正切$	$tanh(x)：x的双曲正切。$	@
@	$sqrt$	$平方根$	$sqrt(x)：x的平方根，x>=0。$	@
@	$exp$	$指数函数$	$exp(x)：e的x次幂。$	@
@	$ln$	$自然对数$	$ln(x)：x的自然对数，x>0。$	@
@	$lg$	$常用对数$	$lg(x)：x以10为底的对数，x>0。$	@
@	$abs$	$绝对值$	$abs(x)：x的绝对值。$	@
@	$floor$	$向下取整$	$floor(x)：不大于x的最大整数。$	@
@	$ceil$	$向上取整$	$ceil(x)：不小于x的最小整数。$	@
@	$int$	$截尾取整$	$int(x)：去掉x的小数部分（向0取整）。$	@
@	$sgn$	$符号函数$	$sgn(x)：x>0时为1，x<0时为-1，x=0时为0。$	@
@	$pow$	$乘幂$	$pow(x,y)：x的y次幂，与x^y相同。$	@
@	$fmod$	$求余数$	$fmod(x,y)：x除以y的余数，符号与x相同。$	@
@	$max$	$较大值$	$max(x,y)：x和y中较大的一个。$	@
@	$min$	$较小值$	$min(x,y)：x和y中较小的一个。$	@
@	$print$	$输出$	$print(...)：把参数依次输出到结果窗口，字符串原样输出，数字以15位有效数字输出，函数值为0。例如：print("x=",2,"\r\n");$	@
@	$if$	$条件$	$if(c,e1,e2,...)：c为真（不为0）时依次计算e1,e2,...，值为最后一个表达式的值；c为假时值为0。$	@
@	$which$	$多分支选择$	$which(c1,v1,c2,v2,...,else)：第一个为真的ci对应的vi为函数值；都不为真时为else的值，没有else时为0。$	@
@	$while$	$当型循环$	$while(c,e1,e2,...)：c为真时重复计算e1,e2,...；循环的值为0。$	@
@	$until$	$直到型循环$	$until(e1,e2,...,c)：先计算e1,e2,...，直到c为真时停止；循环的值为0。$	@
@	$break$	$跳出循环$	$break()：跳出它所在的while或until循环。$	@
@	$continue$	$继续循环$	$continue()：跳过本次循环余下的部分，进入下一次循环。$	@
@	$return$	$返回$	$return(e)：结束函数并以e为函数值；return()的函数值为0。$	@
@	$qnopt::Opt$	$随机网格全局极小$	$qnopt::Opt(f的句柄, 选项...)：在几何分布的候选网格上随机取样并局部加细，求函数f的全局极小值。常用选项：qnopt::optrange（各变量的范围）、qnopt::optmax、qnopt::optnum（输出几个结果）、qnopt::optstarter。$	@
@	$qnopt::GOpt$	$坐标扫描全局极小$	$qnopt::GOpt(f的句柄, 选项...)：在最优点附近沿各坐标以自适应步长扫描，用连分式方法加细局部极值，求函数f的全局极小值。常用选项：qnopt::optmax（每次扫描的基本步数）、qnopt::optexpand、qnopt::optcontract、qnopt::optstarter、qnopt::optnum。$	@
@	$qnopt::RGOpt$	$约束坐标扫描全局极小$	$qnopt::RGOpt(f的句柄, g的句柄, 选项...)：与GOpt相同，但只在qnopt::optrange给出的范围内、且约束g不为0的点上取值。$	@
@	$qnopt::OneOpt$	$蛇形网格搜索极小$	$qnopt::OneOpt(f的句柄, 选项...)：把最优点附近的多维网格按蛇形顺序排成一列，每次沿这一列走qnopt::optmax步，收集局部极小点并用连分式方法加细，逐次缩小网格，求函数f的极小值。选项：qnopt::optmaxmax（网格点总数，默认1e10）、qnopt::optmode（每次从几个点出发）、qnopt::opt0（不加细）、qnopt::optfast（不加细直接收入）、qnopt::optstarter、qnopt::optnum。$	@
@	$qnopt::ROneOpt$	$约束蛇形网格搜索极小$	$qnopt::ROneOpt(f的句柄, g的句柄, 选项...)：与OneOpt相同，但只在qnopt::optrange给出的范围内、且约束g不为0的点上取值。$	@
@	$qnopt::solve$	$非线性方程组$	$qnopt::solve(f的句柄, 选项...)：求非线性方程组的解。f有2k个自变量：前k个是未知数，后k个用来存放各方程的残差（f给它们赋值）。返回找到的解的个数，并输出各个解及其均方根残差。$	@
@	$qnopt::SimOpt$	$单纯形法求极小值$	$qnopt::SimOpt(f的句柄, 选项...)：用单纯形法求函数f的极小值。常用选项：qnopt::optstarter（初值及存放极小值的变量）、qnopt::optmax（最多迭代次数）、qnopt::opteps（精度）、qnopt::optout（是否输出）。$	@
@	$qnopt::isolve$	$求方程的全部实根$	$qnopt::isolve(f的句柄, 选项...)：求方程f=0在区间内的全部实根，返回根的个数，并输出每一个根及其残差。选项：qnopt::optrange（区间，默认-1e50到1e50）、qnopt::optthis（求解第几个自变量，从0算起）、qnopt::optpara（其余自变量的值）、qnopt::optmax（网格点数）、qnopt::opteps（精度）、qnopt::optnum（最多几个根）、qnopt::optarray（存放结果的数组）。$	@
@	$qnopt::linefun$	$蛇形网格上的函数值$	$qnopt::linefun(f的句柄, K, I, S, c1,...,cn, &x1,...,&xn)：把序号I映射到以c为中心、相对半宽为S的蛇形网格（共约K个点）上，把网格点存入x1..xn，返回f在该点的值。$	@
@	$qnopt::ROptIni$	$满足约束的初值$	$qnopt::ROptIni(f的句柄, g的句柄, 选项...)：在qnopt::optrange给出的范围内找一个使约束g不为0的点，并取其中f最小的一个；找到时返回1，否则返回0。结果存入qnopt::optstarter给出的变量。$	@
@	$qnopt::optmax$	$选项：最多次数$	$qnopt::optmax：迭代次数、网格点数或每次搜索的步数，意义随函数而定。$	@
@	$qnopt::opteps$	$选项：精度$	$qnopt::opteps：控制精度，意义随函数而定。$	@
@	$qnopt::optrange$	$选项：范围$	$qnopt::optrange：每个变量的下界和上界。$	@
@	$qnopt::optstarter$	$选项：初值$	$qnopt::optstarter：各变量的初值，后跟一个存放函数值的变量；结果写回这些变量（用&传递）。$	@
@	$qnopt::optout$	$选项：是否输出$	$qnopt::optout：为0时不输出结果。$	@
@	$qnopt::optarray$	$选项：结果数组$	$qnopt::optarray：存放结果的实数数组，qnopt::optarraybegin给出开始存放的位置。$	@
)";

const std::string_view kOperatorRecordsText = R"(
@	$F()$	$没有使用任何变量，称无参表达式$	$没有使用任何变量，称无参表达式$	@
@	$F(a,b)$	$定义了两个自变量a和b$	$定义了两个自变量a和b$	@
@	$F(a:b,c)$	$自变量a，局部变量b和c$	$冒号后是局部变量，每次调用时初值为0。$	@
@	$F(a:b:static s)$	$静态变量s$	$第三段是静态变量，调用之间保持其值。$	@
@	$F(a:common c)$	$公共变量c$	$第四段是公共变量，同一模块中同名的公共变量是同一个变量。$	@
@	$=$	$赋值$	$a=b：把b的值赋给a，值为b。$	@
@	$+$	$加$	$a+b：a与b的和；+a：a本身。$	@
@	$-$	$减$	$a-b：a与b的差；-a：a的相反数。$	@
@	$*$	$乘$	$a*b：a与b的积。$	@
@	$/$	$除$	$a/b：a除以b的商。$	@
@	$^$	$乘方$	$a^b：a的b次幂，右结合；-a^b须写成-(a^b)或(-a)^b。$	@
@	$==$	$等于$	$a==b：相等时为1，否则为0。$	@
@	$!=$	$不等于$	$a!=b：不相等时为1，否则为0。$	@
@	$<$	$小于$	$a<b：成立时为1，否则为0。$	@
@	$>$	$大于$	$a>b：成立时为1，否则为0。$	@
@	$<=$	$小于等于$	$a<=b：成立时为1，否则为0。$	@
@	$>=$	$大于等于$	$a>=b：成立时为1，否则为0。$	@
@	$&&$	$逻辑与$	$a&&b：a和b都为真时为1，否则为0；a为假时不计算b。$	@
@	$||$	$逻辑或$	$a||b：a或b为真时为1，否则为0；a为真时不计算b。$	@
@	$!$	$逻辑非$	$!a：a为0时为1，否则为0。$	@
@	$++$	$自增$	$a++：a加1；++a：先加1再取值。只能用于变量。$	@
@	$--$	$自减$	$a--：a减1；--a：先减1再取值。只能用于变量。$	@
@	$&$	$传地址$	$f(&a)：调用后把函数写入的值传回变量a，只能用于函数参数中的变量。$	@
@	$[]$	$下标$	$A[i,j]：对象A的元素；A[i,j]=v给元素赋值。$	@
@	$,$	$逗号$	$e1,e2,...：依次计算各表达式，值为最后一个表达式的值。$	@
@	$;$	$分号$	$每个表达式或函数定义以分号结束。$	@
@	$//$	$行注释$	$//之后到行尾是注释。$	@
@	$/* */$	$块注释$	$/*和*/之间是注释，必须成对。$	@
)";

const std::string_view kExamplesText = R"(
$//1
f(x,y)=x+y;
f(2,3);
$
$//2
g(x : a, b) = a = x*2, b = a+1, a*b;
g(3);
$
$//3
counter(: static n) = n++, n;
counter();
counter();
counter();
$
$//4
set(x : common c) = c = x;
get(: common c) = c;
set(5);
get();
$
$//5
sign(x) = which(x > 0, 1, x < 0, -1, 0);
sign(-3);
sign(0);
sign(7);
$
$//6
sum(n : i, s) = i = 1, while(i <= n, s = s + i, i++), s;
sum(100);
$
$//7
fact(n : i, p) = i = 1, p = 1, until(p = p*i, i++, i > n), p;
fact(10);
$
$//8
firstsq(n : i) = i = 1, while(1, if(i*i >= n, break()), i++), i;
firstsq(50);
$
)";

const std::string_view kMoreExamplesText = R"(
$//9
print("x = ", 3.5, "\r\n");
$
$//10
r(x, y) = (x-1)^2 + (y+2)^2;
main(: a, b, v) = qnopt::SimOpt(@r, qnopt::optstarter, &a, &b, &v), v;
main();
$
$//11
f(x) = x^3 - 2*x - 5;
qnopt::isolve(@f);
$
$//12
g(a, x) = x^2 - a;
qnopt::isolve(@g, qnopt::optthis, 1, qnopt::optpara, 2, qnopt::optrange, -10, 10);
$
$//13
f(x, y) = x^2 + y^2;
g(x, y) = x + y > 5;
main(: x, y, v) = x = 1, y = 4,
  qnopt::ROptIni(@f, @g, qnopt::optrange, -4, 4, 0, 8, qnopt::optstarter, &x, &y, &v);
main();
$
$//14
f(x, y) = x*y;
main(: x, y) = qnopt::linefun(@f, 9, 4, 1, 1, 1, &x, &y);
main();
$
$//15
r(x, y) = (x-1)^2 + 100*(y - x^2)^2;
qnopt::GOpt(@r, qnopt::optstarter, -1.2, 1, 0);
$
$//16
f(x, y) = (x-2)^2 + (y+1)^2 + 1;
qnopt::OneOpt(@f);
$
)";

const std::string_view kDefaultExampleIndexText = R"([函数定义]
s1=函数定义
s2=1
s3=双击可以使用该例子
[自变量和局部变量]
s1=自变量和局部变量
s2=2
s3=双击可以使用该例子：冒号后是局部变量
[静态变量]
s1=静态变量
s2=3
s3=双击可以使用该例子：静态变量在调用之间保持其值
[公共变量]
s1=公共变量
s2=4
s3=双击可以使用该例子：同一模块中的公共变量是同一个变量
[多分支选择]
s1=多分支选择
s2=5
s3=双击可以使用该例子：which函数
[当型循环]
s1=当型循环
s2=6
s3=双击可以使用该例子：while循环求1到100的和
[直到型循环]
s1=直到型循环
s2=7
s3=双击可以使用该例子：until循环求10的阶乘
[跳出循环]
s1=跳出循环
s2=8
s3=双击可以使用该例子：break跳出while循环
[输出]
s1=输出
s2=9
s3=双击可以使用该例子：print输出字符串和数字
[单纯形法求极小值]
s1=单纯形法求极小值
s2=10
s3=双击可以使用该例子：qnopt::SimOpt
[方程的全部实根]
s1=方程的全部实根
s2=11
s3=双击可以使用该例子：qnopt::isolve
[含参数方程的实根]
s1=含参数方程的实根
s2=12
s3=双击可以使用该例子：qnopt::isolve求解第二个自变量
[满足约束的初值]
s1=满足约束的初值
s2=13
s3=双击可以使用该例子：qnopt::ROptIni
[蛇形网格上的函数值]
s1=蛇形网格上的函数值
s2=14
s3=双击可以使用该例子：qnopt::linefun
[坐标扫描全局极小]
s1=坐标扫描全局极小
s2=15
s3=双击可以使用该例子：qnopt::GOpt求Rosenbrock函数的极小值
[蛇形网格搜索极小]
s1=蛇形网格搜索极小
s2=16
s3=双击可以使用该例子：qnopt::OneOpt
)";

const std::string_view kReferenceNoteText =
    "单击列表中的项目可以查看说明；双击函数或运算符把它插入到编辑器的光标处，双击例子把它载入编辑器。";

}  // namespace numora
