-- Oracle's TO_CHAR, RPAD, LPAD and NVL, so the label layouts' Oracle SELECTs (written by the
-- layout registry, not by this program) run unchanged on the PostgreSQL substitute.
--
-- PostgreSQL has its own to_char(number, text) and rpad/lpad with other rules (no NLS argument,
-- G and D from lc_numeric, PostgreSQL's FM), and the layouts call them by the same names. So the
-- Oracle versions live in schema ORACLE_COMPAT, and ZELTA.SET_NLS_PARAMETERS (run by every
-- station session at start) puts it first on the search path: oracle_compat, pg_catalog,
-- "$user", public. pg_catalog must be named after it: when absent it is searched first, and its
-- to_char(numeric, text) would win over ours. Every signature PostgreSQL has for to_char is
-- repeated here (integer, bigint, real, double precision, numeric, timestamp, timestamptz), so
-- no built-in is an exact match that bypasses ours. Routines that run inside such a session and
-- do not pin their own search_path get the Oracle rules too, which is what code written for the
-- suite's Oracle expects. Sessions that never call SET_NLS_PARAMETERS (the owner's) keep
-- PostgreSQL's rules.
--
-- TRIM is SQL syntax that PostgreSQL binds to pg_catalog.btrim(text) whatever the search path,
-- so TRIM(number) stays an error here; the layouts only trim TO_CHAR's text.
--
-- The format models mirror db/OracleFormat.cpp, the SQLite substitute's implementation; the
-- same table of cases checks both. The helpers pin their own search path, so our shadowing
-- names never reach back into them.

CREATE SCHEMA oracle_compat;
-- Pure functions without data: every role may use them.
GRANT USAGE ON SCHEMA oracle_compat TO PUBLIC;

-- NLS_NUMERIC_CHARACTERS=',.' gives the decimal and group characters, in that order.
CREATE FUNCTION oracle_compat.nls_numeric_characters(nls text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    m text[] := regexp_match(nls, '^\s*NLS_NUMERIC_CHARACTERS\s*=\s*''(.)(.)''\s*$', 'i');
BEGIN
    IF m IS NULL OR m[1] = m[2] OR m[1] ~ '[0-9+<> -]' OR m[2] ~ '[0-9+<> -]' THEN
        RAISE EXCEPTION 'ORA-12702: parâmetro NLS inválido na função SQL: "%"', nls
            USING ERRCODE = '22023';
    END IF;
    RETURN m[1] || m[2];
END
$$;

-- TO_CHAR(number) without a model: the shortest text, without a leading zero (.5, -1234.5).
CREATE FUNCTION oracle_compat.number_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
    SELECT CASE WHEN n = 0 THEN '0'
                ELSE CASE WHEN n < 0 THEN '-' ELSE '' END
                     || regexp_replace(trim_scale(abs(n))::text, '^0\.', '.')
           END
$$;

-- A double through its shortest text, so 0.1 stays 0.1 rather than its binary expansion.
CREATE FUNCTION oracle_compat.float_number(x double precision) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
BEGIN
    IF x = 'Infinity' OR x = '-Infinity' OR x = 'NaN' THEN
        RAISE EXCEPTION 'ORA-01722: número inválido' USING ERRCODE = '22P02';
    END IF;
    RETURN x::text::numeric;
END
$$;

-- TO_CHAR(number, model): digits 9 and 0, D and G (from chars: decimal then group), '.' and ','
-- as themselves, FM, S (leading or trailing), MI. Rounds half away from zero to the model's
-- decimals; a number too wide gives '#' over the model's width plus the sign's.
CREATE FUNCTION oracle_compat.format_number(n numeric, model text, chars text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    up text := upper(model);
    i int := 1;
    fill boolean := true;
    v_sign text := 'default';
    body text := '';
    rest text;
    point int := 0;
    int_digits int := 0;
    frac_digits int := 0;
    int_model text;
    frac_model text;
    c text;
    r numeric;
    int_txt text;
    frac_txt text;
    neg boolean;
    first_forced int;
    first_own int;
    digit int := 0;
    started boolean := false;
    v_out text := '';
    v_lead int;
BEGIN
    IF left(up, 2) = 'FM' THEN
        fill := false;
        i := 3;
    END IF;
    IF substr(up, i, 1) = 'S' THEN
        v_sign := 'leading';
        i := i + 1;
    END IF;
    WHILE i <= length(up) AND strpos('90DG.,', substr(up, i, 1)) > 0 LOOP
        body := body || substr(up, i, 1);
        i := i + 1;
    END LOOP;
    rest := substr(up, i);
    IF rest = 'S' AND v_sign = 'default' THEN
        v_sign := 'trailing';
    ELSIF rest = 'MI' AND v_sign = 'default' THEN
        v_sign := 'minus';
    ELSIF rest <> '' THEN
        RAISE EXCEPTION 'ORA-01481: modelo de formato de número inválido: "%"', model
            USING ERRCODE = '22023';
    END IF;
    FOR k IN 1 .. length(body) LOOP
        c := substr(body, k, 1);
        IF c IN ('D', '.') THEN
            IF point > 0 THEN
                RAISE EXCEPTION 'ORA-01481: modelo de formato de número inválido: "%"', model
                    USING ERRCODE = '22023';
            END IF;
            point := k;
        ELSIF c IN ('9', '0') THEN
            IF point > 0 THEN
                frac_digits := frac_digits + 1;
            ELSE
                int_digits := int_digits + 1;
            END IF;
        ELSIF point > 0 OR k = 1 THEN
            RAISE EXCEPTION 'ORA-01481: modelo de formato de número inválido: "%"', model
                USING ERRCODE = '22023';
        END IF;
    END LOOP;
    IF int_digits + frac_digits = 0 THEN
        RAISE EXCEPTION 'ORA-01481: modelo de formato de número inválido: "%"', model
            USING ERRCODE = '22023';
    END IF;
    int_model := CASE WHEN point > 0 THEN left(body, point - 1) ELSE body END;
    frac_model := CASE WHEN point > 0 THEN substr(body, point + 1) ELSE '' END;

    r := round(abs(n), frac_digits);
    int_txt := ltrim(split_part(r::text, '.', 1), '0');
    frac_txt := split_part(r::text, '.', 2);
    neg := n < 0 AND r <> 0;
    IF length(int_txt) > int_digits THEN
        RETURN repeat('#', length(body) + 1);
    END IF;

    -- Blanks on the left until the number's first digit or the model's first 0; a zero
    -- integer part still shows one 0 when the model has no decimals.
    first_forced := strpos(int_model, '0');
    IF first_forced > 0 THEN
        first_forced := length(left(int_model, first_forced - 1))
                        - length(replace(left(int_model, first_forced - 1), '9', ''));
    ELSIF int_txt = '' AND frac_digits = 0 THEN
        first_forced := int_digits - 1;
    ELSE
        first_forced := int_digits;
    END IF;
    first_own := int_digits - length(int_txt);
    FOR k IN 1 .. length(int_model) LOOP
        c := substr(int_model, k, 1);
        IF c IN ('9', '0') THEN
            IF digit >= first_own THEN
                v_out := v_out || substr(int_txt, digit - first_own + 1, 1);
                started := true;
            ELSIF digit >= first_forced THEN
                v_out := v_out || '0';
                started := true;
            ELSE
                v_out := v_out || ' ';
            END IF;
            digit := digit + 1;
        ELSE
            v_out := v_out || CASE WHEN NOT started THEN ' '
                                   WHEN c = 'G' THEN substr(chars, 2, 1)
                                   ELSE ',' END;
        END IF;
    END LOOP;
    IF point > 0 THEN
        v_out := v_out || CASE WHEN substr(body, point, 1) = 'D' THEN substr(chars, 1, 1)
                               ELSE '.' END;
        -- Fill mode drops trailing zeros that only 9s asked for ("FM9.99" prints 1.5 as 1.5).
        IF NOT fill THEN
            WHILE length(frac_txt) > 0 AND right(frac_txt, 1) = '0'
                  AND substr(frac_model, length(frac_txt), 1) = '9' LOOP
                frac_txt := left(frac_txt, -1);
            END LOOP;
        END IF;
        v_out := v_out || frac_txt;
    END IF;

    v_lead := length(v_out) - length(ltrim(v_out, ' '));
    v_out := CASE v_sign
        WHEN 'default' THEN overlay(v_out PLACING CASE WHEN neg THEN '-' ELSE ' ' END
                                    FROM v_lead + 1 FOR 0)
        WHEN 'leading' THEN overlay(v_out PLACING CASE WHEN neg THEN '-' ELSE '+' END
                                    FROM v_lead + 1 FOR 0)
        WHEN 'trailing' THEN v_out || CASE WHEN neg THEN '-' ELSE '+' END
        ELSE v_out || CASE WHEN neg THEN '-' ELSE ' ' END
    END;
    RETURN CASE WHEN fill THEN v_out ELSE btrim(v_out, ' ') END;
END
$$;

-- Oracle writes names in the case of the element: MON gives JAN, Mon gives Jan, mon gives jan.
CREATE FUNCTION oracle_compat.in_case_of(element text, name text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
    SELECT CASE WHEN substr(element, 1, 1) ~ '[a-z]' THEN lower(name)
                WHEN substr(element, 2, 1) ~ '[a-z]' THEN initcap(name)
                ELSE name END
$$;

-- TO_CHAR(date, model): YYYY YY MM MON MONTH DD DY DAY D HH HH12 HH24 MI SS AM PM, FM (which
-- switches fill mode for the rest of the model, as in Oracle), "quoted text" and the separators
-- / - : . , ; and blank. English names, as under Oracle's default NLS_DATE_LANGUAGE.
CREATE FUNCTION oracle_compat.format_date(ts timestamp, model text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
DECLARE
    months constant text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY',
                                    'AUGUST', 'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
    days constant text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY',
                                  'FRIDAY', 'SATURDAY'];
    elements constant text[] := ARRAY['FM', 'YYYY', 'YY', 'MONTH', 'MON', 'MM', 'MI', 'DAY', 'DY',
                                      'DD', 'D', 'HH24', 'HH12', 'HH', 'SS', 'AM', 'PM'];
    weekday constant int := extract(dow FROM ts)::int;  -- Sunday first
    v_hour constant int := extract(hour FROM ts)::int;
    i int := 1;
    fill boolean := true;
    v_out text := '';
    c text;
    e text;
    el text;
    closing int;
    num int;
    width int;
    v_name text;
BEGIN
    WHILE i <= length(model) LOOP
        c := substr(model, i, 1);
        IF c = '"' THEN
            closing := strpos(substr(model, i + 1), '"');
            IF closing = 0 THEN
                RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido: "%"', model
                    USING ERRCODE = '22007';
            END IF;
            v_out := v_out || substr(model, i + 1, closing - 1);
            i := i + closing + 1;
            CONTINUE;
        END IF;
        IF strpos('/-:.,; ', c) > 0 THEN
            v_out := v_out || c;
            i := i + 1;
            CONTINUE;
        END IF;
        el := NULL;
        FOREACH e IN ARRAY elements LOOP
            IF starts_with(upper(substr(model, i, length(e))), e) THEN
                el := substr(model, i, length(e));
                EXIT;
            END IF;
        END LOOP;
        IF el IS NULL THEN
            RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido: "%"', model
                USING ERRCODE = '22007';
        END IF;
        i := i + length(el);
        e := upper(el);
        num := NULL;
        v_name := NULL;
        CASE e
            WHEN 'FM' THEN fill := NOT fill;
            WHEN 'YYYY' THEN num := extract(year FROM ts); width := 4;
            WHEN 'YY' THEN num := extract(year FROM ts)::int % 100; width := 2;
            WHEN 'MONTH' THEN v_name := months[extract(month FROM ts)::int]; width := 9;
            WHEN 'MON' THEN v_name := left(months[extract(month FROM ts)::int], 3); width := 3;
            WHEN 'MM' THEN num := extract(month FROM ts); width := 2;
            WHEN 'MI' THEN num := extract(minute FROM ts); width := 2;
            WHEN 'DAY' THEN v_name := days[weekday + 1]; width := 9;
            WHEN 'DY' THEN v_name := left(days[weekday + 1], 3); width := 3;
            WHEN 'DD' THEN num := extract(day FROM ts); width := 2;
            WHEN 'D' THEN num := weekday + 1; width := 1;
            WHEN 'HH24' THEN num := v_hour; width := 2;
            WHEN 'HH', 'HH12' THEN num := CASE WHEN v_hour % 12 = 0 THEN 12 ELSE v_hour % 12 END; width := 2;
            WHEN 'SS' THEN num := trunc(extract(second FROM ts)); width := 2;
            ELSE v_name := CASE WHEN v_hour < 12 THEN 'AM' ELSE 'PM' END; width := 2;
        END CASE;
        IF num IS NOT NULL THEN
            v_out := v_out || CASE WHEN fill THEN lpad(num::text, width, '0') ELSE num::text END;
        ELSIF v_name IS NOT NULL THEN
            v_name := oracle_compat.in_case_of(el, v_name);
            v_out := v_out || CASE WHEN fill THEN rpad(v_name, width) ELSE v_name END;
        END IF;
    END LOOP;
    RETURN v_out;
END
$$;

-- TO_CHAR itself, one signature per built-in so none of PostgreSQL's is an exact match first.
CREATE FUNCTION oracle_compat.to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.number_text(n) $$;
CREATE FUNCTION oracle_compat.to_char(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.number_text(n) $$;
CREATE FUNCTION oracle_compat.to_char(n integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.number_text(n) $$;
CREATE FUNCTION oracle_compat.to_char(n double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.number_text(oracle_compat.float_number(n))
$$;

CREATE FUNCTION oracle_compat.to_char(n numeric, model text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.format_number(n, model, '.,') $$;
CREATE FUNCTION oracle_compat.to_char(n bigint, model text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.format_number(n, model, '.,') $$;
CREATE FUNCTION oracle_compat.to_char(n integer, model text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.format_number(n, model, '.,') $$;
CREATE FUNCTION oracle_compat.to_char(n real, model text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.format_number(oracle_compat.float_number(n), model, '.,')
$$;
CREATE FUNCTION oracle_compat.to_char(n double precision, model text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.format_number(oracle_compat.float_number(n), model, '.,')
$$;

CREATE FUNCTION oracle_compat.to_char(n numeric, model text, nls text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.format_number(n, model, oracle_compat.nls_numeric_characters(nls))
$$;
CREATE FUNCTION oracle_compat.to_char(n bigint, model text, nls text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.format_number(n, model, oracle_compat.nls_numeric_characters(nls))
$$;
CREATE FUNCTION oracle_compat.to_char(n double precision, model text, nls text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.format_number(oracle_compat.float_number(n), model,
                                       oracle_compat.nls_numeric_characters(nls))
$$;

-- A date without a model reads as the substitute stores and shows dates.
CREATE FUNCTION oracle_compat.to_char(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.format_date(d, 'YYYY-MM-DD HH24:MI:SS') $$;
CREATE FUNCTION oracle_compat.to_char(d timestamp, model text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.format_date(d, model) $$;
-- The session's local time, as the plant's DATE columns hold it.
CREATE FUNCTION oracle_compat.to_char(d timestamptz, model text) RETURNS text
LANGUAGE sql STABLE STRICT AS $$ SELECT oracle_compat.format_date(d::timestamp, model) $$;

-- TO_CHAR(text) returns it unchanged.
CREATE FUNCTION oracle_compat.to_char(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT t $$;

-- RPAD / LPAD: like PostgreSQL's (text cut to the width), but a width below 1 or an empty pad
-- gives null, as Oracle's empty string is null; numbers pad their Oracle text.
CREATE FUNCTION oracle_compat.rpad(t text, width integer, pad text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN width < 1 OR pad = '' THEN NULL ELSE pg_catalog.rpad(t, width, pad) END
$$;
CREATE FUNCTION oracle_compat.rpad(t text, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.rpad(t, width, ' ') $$;
CREATE FUNCTION oracle_compat.lpad(t text, width integer, pad text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN width < 1 OR pad = '' THEN NULL ELSE pg_catalog.lpad(t, width, pad) END
$$;
CREATE FUNCTION oracle_compat.lpad(t text, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.lpad(t, width, ' ') $$;

CREATE FUNCTION oracle_compat.rpad(n numeric, width integer, pad text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.rpad(oracle_compat.number_text(n), width, pad)
$$;
CREATE FUNCTION oracle_compat.rpad(n numeric, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.rpad(oracle_compat.number_text(n), width, ' ') $$;
CREATE FUNCTION oracle_compat.lpad(n numeric, width integer, pad text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT oracle_compat.lpad(oracle_compat.number_text(n), width, pad)
$$;
CREATE FUNCTION oracle_compat.lpad(n numeric, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT oracle_compat.lpad(oracle_compat.number_text(n), width, ' ') $$;

-- NVL(a, b): b when a is null, in the type both share.
CREATE FUNCTION oracle_compat.nvl(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(a, b) $$;
